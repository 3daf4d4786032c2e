/*
 * Builds list boxes from layout XML and checks their rows, scrolling, selection and list items.
 * The fixture registers the control kinds with a table builder and provides it, a timer and a
 * notifier on the host site. Make then parses the XML, sets the site, attaches the selection
 * listener and configures the list. Tests act through clicks, key presses, wheel turns or direct
 * calls and compare indices, positions and event counts. The parsed documents are held by the
 * fixture, because tests and lists work with raw element pointers into them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutDocument.h"
#include "LayoutParser.h"
#include "SelfDrawnFixture.h"
#include "TableBuilder.h"
#include "ValueControlFakes.h"
#include "controls/lists/ListBox.h"
#include "controls/values/NotifierComponent.h"
#include "controls/buttons/PushButton.h"
#include "controls/values/ScrollBar.h"
#include "controls/values/Slider.h"
#include "core/components/ListItem.h"
#include "controls/text/StaticText.h"
#include "core/text/TextFunctions.h"
#include "core/text/TextRef.h"

namespace {

using namespace selfdrawn;
using testsupport::FakeRef;
using testsupport::MakeFake;

// Counts selection notifications; the sender isn't recorded, so one log serves one list at a time.
class SelectionLog final : public MultiInterfaceObject<ISelectionListener> {
 public:
  int changes = 0;
  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown*) override {
    ++changes;
    return S_OK;
  }
};

// Records the sender of each activation.
class ActivationLog final : public MultiInterfaceObject<IActivateListener> {
 public:
  // Plain pointers, kept only to compare identity; they hold no references.
  std::vector<IUnknown*> senders;
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override {
    senders.push_back(sender);
    return S_OK;
  }
};

class ListBoxTest : public SelfDrawnTest {
 protected:
  ListBoxTest() {
    // The names are those under which the builder looks up a control kind, so a kind missing here
    // could not be made for a list.
    builder_.Register<PushButton>("pushbutton");
    builder_.Register<Slider>("slider");
    builder_.Register<ScrollBar>("scrollbar");
    builder_.Register<StaticText>("statictext");
    host.site->Provide(CLSID_ComponentBuilder, builder_);
    host.site->Provide(CLSID_TimerService, timer_);
    host.site->Provide(CLSID_NotifierComponent, valuefakes::MakeNotifier(timer_).Get());
  }
  // Runs before the members are destroyed, so the list lets go while its timer, site and log still
  // exist.
  ~ListBoxTest() override { list_->ReleaseResources(); }

  // Gives the list back and makes a new one.
  void Renew() {
    list_->ReleaseResources();
    made_ = std::make_unique<Made<ListBox>>();
    list_ = made_->get();
    // The log is shared by successive lists, so its count starts again with the new one.
    log_->changes = 0;
  }

  // A list 120 x 100 with rows 13 high, border 2 (7 visible rows), holding
  // `items` "listitem" elements after the attributes.
  HRESULT Make(const std::string& attributes, int items, const std::string& extraItems = "", int height = 100) {
    // The extra attributes are pasted into the same start tag. They must not repeat one written
    // here, as XML forbids duplicates, and their values must not contain a single quote.
    std::string xml = "<listbox xmlns='http://ns.zelvik.example/ui/ostrel.v1' width='120' height='" +
                      std::to_string(height) + "' border='2'"
                      " sbincenabledimg='on' sbdecenabledimg='off' trackenabledimg='up' thumbenabledimg='off' " +
                      attributes + ">";
    for (int i = 0; i < items; ++i) xml += "<listitem text='item " + std::to_string(i) + "'/>";
    xml += extraItems + "</listbox>";
    std::string error;
    EXPECT_EQ(ParseLayoutText(xml, document_, error), S_OK) << error;
    list_->SetSite(site_);
    // The listener is attached before Configure, so initially selected items are counted too. The
    // site has to be set first because configuring makes components through its services.
    list_->AddListener(log_);
    return list_->Configure(document_->Root());
  }
  std::vector<long> Selected() {
    long indices[64];
    // On entry the count is the buffer's capacity and on return the number of indices written, so
    // this helper suits up to 64 selected items.
    long count = 64;
    EXPECT_EQ(list_->GetSelectedItems(indices, &count), S_OK);
    return std::vector<long>(indices, indices + count);
  }
  void Click(long row) {
    // Aims 5 pixels below the top edge of the row, counted from the first visible one: row 3 with
    // top index 0 gives y = 2 + 39 + 5 = 46. The row must be in view for the click to reach it.
    MouseEvent press{10, 2 + static_cast<LONG>(row - list_->GetTopIndex()) * 13 + 5, kMouseLeft};
    list_->OnButtonDown(&press);
  }
  void Press(ULONG code) {
    KeyEvent key{code, 0, kKeyFlagDown, 1};
    EXPECT_EQ(list_->OnKeyPress(&key), E_FAIL);  // keys are never taken
  }

  std::string RowText(long index) {
    InterfacePtr<ITextObject> text;
    EXPECT_EQ(list_->GetItemText(index, text.Receive()), S_OK);
    return text.IsSet() ? TextFromChars(TextChars(text.Get())) : "";
  }
  static std::string TextFromChars(const std::wstring& chars) { return std::string(chars.begin(), chars.end()); }
  // The root of a further layout document, kept alive by the test.
  IKSOXmlElement* Parse(const std::string& xml) {
    // The document is stored before its root is returned, so the raw pointer stays valid until the
    // test ends. Growing the vector moves only the holders, not the documents.
    extra_.emplace_back();
    std::string error;
    EXPECT_EQ(ParseLayoutText(xml, extra_.back(), error), S_OK) << error;
    return extra_.back()->Root();
  }

  std::unique_ptr<Made<ListBox>> made_ = std::make_unique<Made<ListBox>>();
  ListBox* list_ = made_->get();
  InterfacePtr<LayoutDocument> document_;
  std::vector<InterfacePtr<LayoutDocument>> extra_;
  // Wraps the host's site. It must be declared before builder_, whose initialiser uses it.
  FakeRef<valuefakes::ElementMakingSite> site_ =
      MakeFake<valuefakes::ElementMakingSite>(static_cast<IUnknown*>(host.site));
  testsupport::TableBuilder builder_{static_cast<IUnknown*>(site_)};
  FakeRef<valuefakes::SinkTimer> timer_ = MakeFake<valuefakes::SinkTimer>();
  FakeRef<SelectionLog> log_ = MakeFake<SelectionLog>();
};

// A long list is laid out once, not once per item: laying out every row for
// each of 32,000 items would take hours.
TEST_F(ListBoxTest, ALongListIsBuiltInOnePass) {
  ASSERT_EQ(Make("", 32000), S_OK);
  ASSERT_EQ(list_->GetItemCount(), 32000);
  InterfacePtr<IOstrelComponent> first;
  InterfacePtr<IOstrelComponent> last;
  ASSERT_EQ(first.QueryFrom(list_->RowComponent(0)), S_OK);
  ASSERT_EQ(last.QueryFrom(list_->RowComponent(31999)), S_OK);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_FALSE(last->IsVisible());
  // 32000 - 7 = 31993 is the highest possible top index, so the last row comes into view.
  EXPECT_EQ(list_->SetTopIndex(31993), S_OK);
  EXPECT_TRUE(last->IsVisible());
}

TEST_F(ListBoxTest, ItemsBecomeRowsAndTheScrollBarSpansTheOverflow) {
  ASSERT_EQ(Make("", 10), S_OK);
  EXPECT_EQ(list_->GetItemCount(), 10);
  EXPECT_EQ(list_->VisibleRows(), 7);
  EXPECT_EQ(list_->GetTopIndex(), 0);
  InterfacePtr<ITextObject> text;
  ASSERT_EQ(list_->GetItemText(3, text.Receive()), S_OK);
  EXPECT_EQ(TextChars(text.Get()), L"item 3");
  EXPECT_EQ(list_->GetItemText(10, text.Receive()), E_FAIL);
  // The search starts at the beginning with -1 and ignores case unless the third argument is TRUE.
  EXPECT_EQ(list_->FindItem(TextRef("ITEM 4").Get(), -1, FALSE, FALSE), 4);
  EXPECT_EQ(list_->FindItem(TextRef("ITEM 4").Get(), -1, TRUE, FALSE), -1);
  // Starting from 5, an item at 2 can be found only because the last argument lets the search wrap
  // round.
  EXPECT_EQ(list_->FindItem(TextRef("item 2").Get(), 5, FALSE, TRUE), 2);

  InterfacePtr<IValueControl> bar;
  ASSERT_EQ(bar.QueryFrom(list_->ScrollBarComponent()), S_OK);
  double minimum = -1;
  double maximum = -1;
  bar->GetRange(&minimum, &maximum);
  EXPECT_EQ(maximum, 3.0);  // 10 items, 7 rows
  InterfacePtr<IOstrelComponent> row;
  ASSERT_EQ(row.QueryFrom(list_->RowComponent(8)), S_OK);
  // Row 8 would begin at 2 + 8 * 13 = 106, below the 100 pixel list.
  EXPECT_FALSE(row->IsVisible());
  // The eighth row has 5 of its 13 pixels of room: it shows, cut.
  InterfacePtr<IOstrelComponent> partial;
  ASSERT_EQ(partial.QueryFrom(list_->RowComponent(7)), S_OK);
  EXPECT_TRUE(partial->IsVisible());
  EXPECT_EQ(list_->SetTopIndex(2), S_OK);
  EXPECT_EQ(list_->GetTopIndex(), 2);
  EXPECT_TRUE(row->IsVisible());
  POINT at{};
  row->GetPosition(&at);
  // With top index 2, row 8 is the seventh one shown, so six rows lie above it.
  EXPECT_EQ(at.y, 2 + 6 * 13);
  EXPECT_EQ(list_->SetTopIndex(50), S_OK);  // clamped to the scroll range
  EXPECT_EQ(list_->GetTopIndex(), 3);

  // Ten is one past the last index and is refused, leaving the list unchanged.
  EXPECT_EQ(list_->RemoveItem(10), E_FAIL);
  EXPECT_EQ(list_->RemoveItem(0), S_OK);
  EXPECT_EQ(list_->GetItemCount(), 9);
  EXPECT_EQ(list_->RemoveAllItems(), S_OK);
  EXPECT_EQ(list_->GetItemCount(), 0);
  // An empty list has no top row and answers -1, not 0.
  EXPECT_EQ(list_->GetTopIndex(), -1);
}

TEST_F(ListBoxTest, ClicksSelectOneOrToggleMany) {
  struct Case {
    const char* selectType;
    std::vector<long> clicks;
    std::vector<long> selected;
    int events;
  };
  // Moving a single selection from row 1 to row 3 counts as one event, not one for each row. In
  // the multiline case the second click on 3 takes it out again, so four clicks give four events
  // and leave 1 and 5.
  const Case cases[] = {
      {"", {1, 3}, {3}, 2},
      {"selecttype='singleline'", {2, 2}, {2}, 1},  // the selected item again changes nothing
      {"selecttype='multiline'", {1, 3, 5, 3}, {1, 5}, 4},
  };
  for (const Case& c : cases) {
    Renew();
    ASSERT_EQ(Make(c.selectType, 6), S_OK);
    EXPECT_TRUE(list_->IsSelectable());
    for (long row : c.clicks) Click(row);
    EXPECT_EQ(Selected(), c.selected) << c.selectType;
    EXPECT_EQ(list_->GetSelectedCount(), static_cast<long>(c.selected.size()));
    EXPECT_EQ(log_->changes, c.events) << c.selectType;
  }
}

TEST_F(ListBoxTest, InitialSelectionsAndSelectionQueries) {
  // Two initially selected items in a single-selection list: the second stays.
  ASSERT_EQ(Make("", 2,
                 "<listitem text='a' initialselectedstate='true'/><listitem text='b' initialselectedstate='true'/>"),
            S_OK);
  // The two generated items take indices 0 and 1, so the extra ones are 2 and 3, and only the
  // later survives.
  EXPECT_EQ(Selected(), std::vector<long>{3});
  EXPECT_EQ(log_->changes, 2);

  EXPECT_EQ(list_->SelectItem(-1, TRUE), E_FAIL);
  EXPECT_EQ(list_->SetItemSelected(4, TRUE), E_FAIL);
  EXPECT_EQ(list_->ClearSelection(), S_OK);
  EXPECT_EQ(log_->changes, 3);
  EXPECT_EQ(Selected(), std::vector<long>{});
  // The filler -7 shows whether the buffer was written: a capacity of 0 succeeds and leaves it
  // untouched.
  long indices[4] = {-7, -7, -7, -7};
  long count = 0;
  EXPECT_EQ(list_->GetSelectedItems(indices, &count), S_OK);
  EXPECT_EQ(indices[0], -7);
  count = 4;
  EXPECT_EQ(list_->GetSelectedItems(indices, &count), S_OK);
  EXPECT_EQ(count, 0);
  // The count is 0 by now, which was fine with a buffer above, so it is the null pointer that is
  // refused.
  EXPECT_EQ(list_->GetSelectedItems(nullptr, &count), E_FAIL);
}

TEST_F(ListBoxTest, ASelectColourLikeTheBackgroundSelectsNothing) {
  ASSERT_EQ(Make("bgcolor='#FFFFFF' selectcolor='#FFFFFF'", 3), S_OK);
  // Equal colours must not make unselected rows count as selected, and selecting a row must still
  // work although nothing would look different.
  EXPECT_EQ(list_->GetSelectedCount(), 0);
  EXPECT_FALSE(list_->IsItemSelected(0));
  list_->SelectItem(1, TRUE);
  EXPECT_EQ(Selected(), std::vector<long>{1});
}

TEST_F(ListBoxTest, KeysMoveTheSelectionOrScroll) {
  ASSERT_EQ(Make("", 12), S_OK);
  Press(kKeyUp);  // nothing selected: nothing happens
  Press(kKeyDown);
  EXPECT_EQ(log_->changes, 0);
  list_->SelectItem(0, TRUE);
  log_->changes = 0;
  Press(kKeyUp);  // already the first
  EXPECT_EQ(log_->changes, 0);
  struct Step {
    ULONG key;
    long selected;
    long top;
  };
  // With 12 items and 7 rows the top index ends at 5. End selects 11 and scrolls to 5, Up selects
  // 10, which is already in view, and Page Down scrolls without touching the selection.
  const Step steps[] = {
      {kKeyDown, 1, 0}, {kKeyEnd, 11, 5}, {kKeyUp, 10, 5}, {kKeyHome, 0, 0}, {kKeyPageDown, 0, 5},
  };
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(Selected(), std::vector<long>{step.selected}) << step.key;
    EXPECT_EQ(list_->GetTopIndex(), step.top) << step.key;
  }

  Renew();
  ASSERT_EQ(Make("selecttype='multiline'", 12), S_OK);
  // In a multiple-selection list the arrows scroll instead: two down and one up leave the top at
  // 1, and no selection event is sent.
  Press(kKeyDown);
  Press(kKeyDown);
  Press(kKeyUp);
  EXPECT_EQ(list_->GetTopIndex(), 1);
  EXPECT_EQ(log_->changes, 0);
}

TEST_F(ListBoxTest, TheWheelScrollsByLines) {
  ASSERT_EQ(Make("", 20), S_OK);
  struct Turn {
    LONG delta;
    long top;
  };
  // One line per 120 units, with negative values scrolling down: -360 goes from 1 to 4 and 240
  // back to 2. A turn of 60 is less than a line and moves nothing. Larger turns stop at the ends,
  // 0 and 20 - 7 = 13.
  for (const Turn& turn : {Turn{-120, 1}, Turn{-360, 4}, Turn{240, 2}, Turn{60, 2}, Turn{1200, 0}, Turn{-6000, 13}}) {
    MouseWheelEvent wheel{10, 10, turn.delta};
    EXPECT_EQ(list_->OnMouseWheel(&wheel), S_OK);
    EXPECT_EQ(list_->GetTopIndex(), turn.top) << turn.delta;
  }
}

TEST_F(ListBoxTest, AListSmallerThanItsBorderShowsNoRows) {
  ASSERT_EQ(Make("", 4, "", 3), S_OK);
  // The two borders need 4 pixels and the list has 3; the negative remainder must become zero
  // rows.
  EXPECT_EQ(list_->VisibleRows(), 0);
  InterfacePtr<IOstrelComponent> row;
  ASSERT_EQ(row.QueryFrom(list_->RowComponent(0)), S_OK);
  EXPECT_FALSE(row->IsVisible());
}

TEST_F(ListBoxTest, UnknownWordsAreReported) {
  ASSERT_EQ(Make("selecttype='double' scrollbarvisible='sometimes'", 1), S_OK);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"selecttype option not recognized double",
                                                 "scrollbarvisible option not recognizedsometimes"}));
  // An unknown word is reported without failing Configure, and the list stays single-selection.
  EXPECT_FALSE(list_->IsMultiSelect());
}

TEST_F(ListBoxTest, AListItemChangesItsTextOnlyThroughItsList) {
  ASSERT_EQ(Make("", 3), S_OK);
  IKSOXmlElement* element = Parse("<listitem xmlns='http://ns.zelvik.example/ui/ostrel.v1' text='item 1'/>");
  IUnknown* made = nullptr;
  ASSERT_EQ(CreateAggregatable<ListItem>(nullptr, &made), S_OK);
  // Adopt takes over the reference that creation returned, so the item lives until this holder
  // goes.
  InterfacePtr<IUnknown> held = InterfacePtr<IUnknown>::Adopt(made);
  // The way down from IUnknown leads through AggregatableObject, the base whose IUnknown the
  // creator hands out.
  ListItem* item = static_cast<ListItem*>(static_cast<AggregatableObject*>(made));
  ASSERT_EQ(item->Configure(element), S_OK);
  for (const IID* face : {&IID_IXmlConfigurable, &IID_ITextProperty, &IID_IEventSource, &IID_IActivatable,
                          &IID_IListItemIndex}) {
    InterfacePtr<IUnknown> answered;
    EXPECT_EQ(made->QueryInterface(*face, reinterpret_cast<void**>(answered.Receive())), S_OK);
  }
  InterfacePtr<IKSOXmlElement> kept;
  ASSERT_EQ(item->GetElement(kept.Receive()), S_OK);
  EXPECT_EQ(kept.Get(), element);
  EXPECT_EQ(item->GetTextLength(), 6);
  // -1 marks an item without a row; anything lower is refused as an index.
  EXPECT_EQ(item->GetIndex(), -1);
  EXPECT_EQ(item->SetIndex(-2), E_INVALIDARG);

  // Detached, the item refuses a new text and keeps its own.
  EXPECT_EQ(item->SetText(TextRef("other").Get()), E_FAIL);
  item->SetOwner(list_);
  // An owner alone is not enough: without a row index the new text still has nowhere to go.
  EXPECT_EQ(item->SetText(TextRef("other").Get()), E_FAIL);
  EXPECT_EQ(item->GetTextLength(), 6);

  // Attached, a new text goes to its row; the caller's text object stays its own.
  ASSERT_EQ(item->SetIndex(1), S_OK);
  TextRef renamed("renamed");
  EXPECT_EQ(item->SetText(renamed.Get()), S_OK);
  EXPECT_EQ(RowText(1), "renamed");
  renamed.AssignString("changed later");
  InterfacePtr<ITextObject> text;
  ASSERT_EQ(item->GetText(text.Receive()), S_OK);
  EXPECT_EQ(TextChars(text.Get()), L"renamed");

  // The same text again does not reach the list.
  ASSERT_EQ(list_->SetItemText(TextRef("set by the list").Get(), 1), S_OK);
  EXPECT_EQ(item->SetText(TextRef("renamed").Get()), S_OK);
  EXPECT_EQ(RowText(1), "set by the list");

  // A text the list refuses is not kept.
  ASSERT_EQ(item->SetIndex(9), S_OK);
  EXPECT_EQ(item->SetText(TextRef("lost").Get()), E_INVALIDARG);
  EXPECT_EQ(item->GetTextLength(), 7);
  EXPECT_EQ(item->SetText(nullptr), E_INVALIDARG);
}

TEST_F(ListBoxTest, AListItemTellsItsOwnListenersOfActivation) {
  IUnknown* made = nullptr;
  ASSERT_EQ(CreateAggregatable<ListItem>(nullptr, &made), S_OK);
  InterfacePtr<IUnknown> held = InterfacePtr<IUnknown>::Adopt(made);
  ListItem* item = static_cast<ListItem*>(static_cast<AggregatableObject*>(made));
  FakeRef<ActivationLog> heard = MakeFake<ActivationLog>();
  ASSERT_EQ(item->AddListener(heard), S_OK);
  // Neither configured nor attached: activation does not look at the state.
  EXPECT_EQ(item->Activate(), S_OK);
  ASSERT_EQ(heard->senders.size(), 1u);
  // Compared as IActivatable because an object with several interfaces has a different address for
  // each, and this is the one passed to listeners.
  EXPECT_EQ(heard->senders[0], static_cast<IActivatable*>(item));
  EXPECT_EQ(item->RemoveListener(heard), S_OK);
  EXPECT_EQ(item->Activate(), S_OK);
  EXPECT_EQ(heard->senders.size(), 1u);
  EXPECT_EQ(item->GetTextLength(), 0);
  InterfacePtr<IKSOXmlElement> none;
  EXPECT_EQ(item->GetElement(none.Receive()), E_FAIL);
}

TEST_F(ListBoxTest, TheModelFaceLoadsAddsAndMakesRows) {
  ASSERT_EQ(Make("", 2), S_OK);
  InterfacePtr<IListModel> model;
  ASSERT_EQ(model.QueryFrom(static_cast<IListItems*>(list_)), S_OK);
  EXPECT_EQ(model->AttachElement(nullptr), E_INVALIDARG);

  IKSOXmlElement* items = Parse(
      "<items xmlns='http://ns.zelvik.example/ui/ostrel.v1'><listitem text='x'/><spacer/>"
      "<listitem text='y' initialselectedstate='true'/></items>");
  ASSERT_EQ(model->AttachElement(items), S_OK);
  ASSERT_EQ(model->LoadItems(), S_OK);
  // Two items were there and two are appended; the spacer element is skipped and gets no row.
  EXPECT_EQ(list_->GetItemCount(), 4);
  EXPECT_EQ(RowText(2), "x");
  EXPECT_EQ(RowText(3), "y");
  EXPECT_EQ(Selected(), std::vector<long>{3});
  // Only the initially selected "y" causes an event; loading the other rows tells the listener
  // nothing.
  EXPECT_EQ(log_->changes, 1);

  IKSOXmlElement* first = Parse("<listitem xmlns='http://ns.zelvik.example/ui/ostrel.v1' text='first'/>");
  // Inserting at 0 pushes the existing rows down by one, so the selected "y" goes from index 3 to
  // 4.
  ASSERT_EQ(model->AddItem(first, 0), S_OK);
  EXPECT_EQ(RowText(0), "first");
  EXPECT_EQ(RowText(1), "item 0");
  EXPECT_EQ(Selected(), std::vector<long>{4});  // the selection moves with its item
  EXPECT_EQ(model->AddItem(nullptr, 0), E_FAIL);

  InterfacePtr<IUnknown> row;
  EXPECT_EQ(model->CreateRow(nullptr, 0, row.Receive()), E_INVALIDARG);
  ASSERT_EQ(model->CreateRow(first, 2, row.Receive()), S_OK);
  InterfacePtr<ITextProperty> shown;
  ASSERT_EQ(shown.QueryFrom(row.Get()), S_OK);
  InterfacePtr<ITextObject> text;
  ASSERT_EQ(shown->GetText(text.Receive()), S_OK);
  EXPECT_EQ(TextChars(text.Get()), L"first");
  InterfacePtr<IOstrelComponent> placed;
  ASSERT_EQ(placed.QueryFrom(row.Get()), S_OK);
  POINT at{};
  placed->GetPosition(&at);
  // The row comes back already placed for the index asked for: 2 + 2 * 13 = 28.
  EXPECT_EQ(at.y, 2 + 2 * 13);
}

}  // namespace
