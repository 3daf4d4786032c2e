// The native list box, drop-down list and combo box: items from "listitem"
// children, the item and selection faces, and their events.
#include "NativeFixture.h"
#include "TestText.h"
#include "controls/native/NativeComboBox.h"
#include "controls/native/NativeListBox.h"

using testsupport::MakeText;
using testsupport::Narrow;

namespace {

// Lists are loaded from layout text and then changed through their item and selection methods,
// while the fixture's log shows which changes are told to listeners. Items are numbered from 0,
// and -1 stands for no item, or for the end when inserting. Notifications that a parent window
// would receive are handed to the control directly, so no user input is needed. Much of what is
// checked is the difference between methods that change a selection silently and those that also
// raise the event.
class NativeListTest : public NativeFixture {
 protected:
  // A control with the items "one", "Two" and "three" (initially selected);
  // a child that is no "listitem" is skipped.
  template <class Control>
  Control* WithItems(const char* tag, const char* attributes = "") {
    const std::string xml = std::string("<") + tag + kNamespace + attributes +
                            " width='120' height='90'><listitem text='one'/><listitem text='Two'/>"
                            "<other text='skipped'/><listitem text='three' initialselectedstate='true'/></" +
                            tag + ">";
    return Configured<Control>(Parsed(xml));
  }
  std::vector<std::string> Texts(IListItems* items) {
    std::vector<std::string> texts;
    for (long index = 0; index < items->GetItemCount(); ++index) {
      InterfacePtr<ITextObject> text;
      items->GetItemText(index, text.Receive());
      texts.push_back(Narrow(text.Get()));
    }
    return texts;
  }
  // The fixture keeps the parsed document, so the element stays valid after this returns.
  IKSOXmlElement* Item(const char* text) {
    return Parsed(std::string("<listitem") + kNamespace + "text='" + text + "'/>");
  }
  // Laid out as the parent would receive it: the notification code in the high word, a control id
  // of 0 in the low word, and the control's window in lParam.
  static void Notify(NativeControl* control, WORD code) {
    NativeMessage record{WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(control->GetWindow()), 0};
    control->HandleMessage(&record);
  }
};

TEST_F(NativeListTest, AListBoxLoadsItsItemsAndTheirSelection) {
  NativeListBox* list = WithItems<NativeListBox>("nativelistbox");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"one", "Two", "three"}));
  EXPECT_TRUE(list->IsItemSelected(2));
  EXPECT_EQ(list->GetSelectedCount(), 1);
  EXPECT_FALSE(list->IsMultiSelect());
  EXPECT_EQ(GetWindowLongPtrA(list->GetWindow(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
}

TEST_F(NativeListTest, SelectTypeMakesAMultiSelectListAndAnUnknownWordIsReported) {
  NativeListBox* multi = WithItems<NativeListBox>("nativelistbox", "selecttype='multiline'");
  EXPECT_TRUE(multi->IsMultiSelect());
  EXPECT_TRUE(StyleOf(multi->GetWindow()) & LBS_EXTENDEDSEL);
  // Adds item 0 to the selection, where "three" at 2 is already selected from the layout.
  multi->SetItemSelected(0, TRUE);
  long indices[4] = {};
  // Goes in as the room in the array and comes back as the number of indices written.
  long count = 4;
  ASSERT_EQ(multi->GetSelectedItems(indices, &count), S_OK);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(indices[0], 0);
  EXPECT_EQ(indices[1], 2);

  WithItems<NativeListBox>("nativelistbox", "selecttype='several'");
  EXPECT_EQ(Reports(), (std::vector<std::string>{"selecttype option not recognized several"}));
}

TEST_F(NativeListTest, ItemsAreInsertedRemovedRenamedAndFound) {
  NativeListBox* list = WithItems<NativeListBox>("nativelistbox");
  // The list becomes zero, one, Two, three, then gains "last" at the end. Removing 1 takes out
  // "one", so "Two" is at 1 when it is renamed.
  EXPECT_EQ(list->InsertItem(Item("zero"), 0), S_OK);
  EXPECT_EQ(list->InsertItem(Item("last"), -1), S_OK);
  EXPECT_EQ(list->InsertItem(nullptr, 0), E_FAIL);
  EXPECT_EQ(list->RemoveItem(1), S_OK);
  EXPECT_EQ(list->RemoveItem(17), E_FAIL);
  EXPECT_EQ(list->SetItemText(MakeText("TWO").Get(), 1), S_OK);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"zero", "TWO", "three", "last"}));
  // The selection stays with "three" as it moves from 2 to 3 and back to 2.
  EXPECT_TRUE(list->IsItemSelected(2));
  EXPECT_EQ(list->GetItemTextLength(3), 4);
  // The list has four items, so 4 is one past the end.
  EXPECT_EQ(list->GetItemTextLength(4), -1);

  struct Case {
    const char* text;
    long start;
    BOOL exact;
    BOOL backward;
    long found;
  };
  // Only an exact search minds case, so "two" finds "TWO" in the first row and not in the second.
  // A forward search from 2 does not wrap round to 1, but a backward one reaches it. A backward
  // start of 9, past the end, still finds item 0.
  const Case cases[] = {
      {"two", -1, FALSE, FALSE, 1}, {"two", -1, TRUE, FALSE, -1}, {"TWO", 2, TRUE, FALSE, -1},
      {"TWO", 2, TRUE, TRUE, 1},    {"zero", 9, FALSE, TRUE, 0},  {"none", 0, FALSE, FALSE, -1},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(list->FindItem(MakeText(test.text).Get(), test.start, test.exact, test.backward), test.found)
        << test.text << " " << test.start << " " << test.exact << " " << test.backward;
  }
  EXPECT_EQ(list->RemoveAllItems(), S_OK);
  EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(NativeListTest, ListBoxSelectionEventsAndDoubleClicks) {
  NativeListBox* list = WithItems<NativeListBox>("nativelistbox");
  NativeEventLog* log = Listen(list);
  EXPECT_EQ(list->SetItemSelected(0, TRUE), S_OK);
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(list->SelectItem(1, TRUE), S_OK);
  EXPECT_FALSE(list->IsItemSelected(0));
  EXPECT_EQ(list->SelectItem(5, TRUE), E_FAIL);
  EXPECT_EQ(list->ClearSelection(), S_OK);
  EXPECT_EQ(list->GetSelectedCount(), 0);
  // The double-click notification carries no index, so the control takes the item from the caret,
  // set to 2 here.
  SendMessageA(list->GetWindow(), LB_SETCARETINDEX, 2, FALSE);
  Notify(list, LBN_DBLCLK);
  Notify(list, LBN_SELCHANGE);
  // In order: SelectItem(1), ClearSelection, the double click and the selection notice.
  // SetItemSelected and the refused SelectItem(5) left nothing.
  EXPECT_EQ(log->events, (std::vector<std::string>{"selection", "selection", "item 2", "selection"}));
  long count = 0;
  long index = -1;
  // With nothing selected, room for no indices is enough, but a null array is refused even then.
  EXPECT_EQ(list->GetSelectedItems(&index, &count), S_OK);
  EXPECT_EQ(list->GetSelectedItems(nullptr, &count), E_FAIL);
}

TEST_F(NativeListTest, ADropDownListKeepsOneSelection) {
  NativeDropDownList* list = WithItems<NativeDropDownList>("nativedropdownlist");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"one", "Two", "three"}));
  EXPECT_EQ(list->GetSelection(), 2);
  EXPECT_TRUE(list->IsDropDownList());
  // The low two bits hold the combo box's kind as a number, 2 for a drop-down and 3 for a
  // drop-down list, so testing a single bit would confuse them.
  EXPECT_EQ(StyleOf(list->GetWindow()) & 3, CBS_DROPDOWNLIST);
  NativeEventLog* log = Listen(list);

  EXPECT_EQ(list->SetSelection(0), S_OK);
  EXPECT_EQ(list->SelectIndex(1), S_OK);
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(list->ClearSelection(), S_OK);
  EXPECT_EQ(list->GetSelection(), -1);
  EXPECT_EQ(list->SelectIndex(0), S_OK);
  EXPECT_EQ(list->ClearSelectionNotify(), S_OK);
  EXPECT_EQ(list->SetSelection(3), E_INVALIDARG);
  // The two SelectIndex calls and ClearSelectionNotify are told. SetSelection and ClearSelection
  // are silent, unlike the list box's ClearSelection.
  EXPECT_EQ(log->events, (std::vector<std::string>{"selection", "selection", "selection"}));
}

TEST_F(NativeListTest, TheOpenedListGetsRoomForItsItemsUpToTen) {
  NativeDropDownList* list = WithItems<NativeDropDownList>("nativedropdownlist");
  // The press makes the control size its list before the window is asked for the rectangle, which
  // includes the opened list and is in screen coordinates.
  const auto openedBottom = [&] {
    NativeMessage press{WM_LBUTTONDOWN, 0, 0, 0};
    list->HandleMessage(&press);
    RECT dropped{};
    SendMessageA(list->GetWindow(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    return dropped.bottom;
  };
  const long itemHeight = static_cast<long>(SendMessageA(list->GetWindow(), CB_GETITEMHEIGHT, 0, 0));
  list->SetSize({120, 24});
  const long fourRows = openedBottom();  // three items and one row more
  for (int i = 0; i < 20; ++i) list->InsertItem(Item("more"), -1);
  EXPECT_EQ(openedBottom(), fourRows);  // sized once until the control moves or resizes
  list->SetSize({120, 25});
  // The 23 items are held to ten rows in all, six more than the four before, and the extra 1 is
  // the field's height going from 24 to 25.
  EXPECT_EQ(openedBottom(), fourRows + 1 + itemHeight * 6);
}

TEST_F(NativeListTest, AComboBoxEditsItsFieldAndTellsTypingAndChoosing) {
  NativeComboBox* combo = WithItems<NativeComboBox>("nativecombobox", "maxnumcharacters='6'");
  EXPECT_EQ(StyleOf(combo->GetWindow()) & 3, CBS_DROPDOWN);
  EXPECT_EQ(combo->GetMaxCharacters(), 6);
  NativeEventLog* log = Listen(combo);

  combo->SetText(MakeText("abcdef").Get());
  EXPECT_EQ(combo->SetSelection(4, 2), E_INVALIDARG);
  // The end is cut from 40 to the text's length of 6, which leaves "bcdef".
  EXPECT_EQ(combo->SetSelection(1, 40), S_OK);
  InterfacePtr<ITextObject> selected;
  ASSERT_EQ(combo->GetSelectedText(selected.Receive()), S_OK);
  EXPECT_EQ(Narrow(selected.Get()), "bcdef");

  Notify(combo, CBN_EDITUPDATE);
  // Setting the selection by message raises no notification from the window, so the test sends
  // CBN_SELCHANGE itself.
  SendMessageA(combo->GetWindow(), CB_SETCURSEL, 1, 0);
  Notify(combo, CBN_SELCHANGE);
  EXPECT_EQ(WindowText(combo->GetWindow()), "Two");
  // SetText was called with the listener already in place, yet the only "text" entry is the one
  // for the edit notification.
  EXPECT_EQ(log->events, (std::vector<std::string>{"text", "selection"}));
  NativeMessage tab{WM_KEYDOWN, VK_TAB, 0, 0};
  EXPECT_EQ(combo->HandleMessage(&tab), E_FAIL);
}

}  // namespace
