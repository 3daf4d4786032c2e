/*
 * Checks that check boxes, radio buttons and popup lists stay in step with the value nodes they
 * point at, using real controls on a shown dialog. A test points an element at a holder, attaches
 * the control, then changes either side and reads the other. Settle comes before reading a control
 * after its holder was changed in code; the last test covers list references without any window.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "PumpedInput.h"
#include "app/ControlElements.h"
#include "app/Propagation.h"
#include "app/StringListNodes.h"

namespace {

using ControlElementsTest = ShownDialogTest<IDD_APP_CONTROLS>;

TEST_F(ControlElementsTest, ACheckBoxShowsItsValueAndAClickWritesItBack) {
  CQVCheckButton box;
  ASSERT_TRUE(box.AttachWindowItem(IDC_TEST_CHECK, &dialog));
  CBooleanHolder checked(true);
  CCheckBoxElement element;
  element.value.PointAt(&checked);
  element.Attach(&box);
  // Read without a Settle: attaching alone must already show the holder's value.
  EXPECT_TRUE(box.GetCheck());

  ClickWindow(box.GetHWND());
  EXPECT_FALSE(checked.GetValue());
  checked.SetValue(true);
  Settle();
  EXPECT_TRUE(box.GetCheck());
}

TEST_F(ControlElementsTest, ACheckBoxOnAMissingItemNeverChanges) {
  CQVCheckButton missing;
  EXPECT_FALSE(missing.AttachWindowItem(IDC_TEST_MISSING, &dialog));
  CBooleanHolder checked(true);
  CCheckBoxElement element;
  element.value.PointAt(&checked);
  element.Attach(&missing);
  Settle();
  // The event is handed straight to the element because the missing item has no window to click.
  // The click on the real check box then shows that the element is not tied to another control.
  CQVEvent click{kQVControlEvent, kQVClicked};
  element.OnControlEvent(click);
  ClickWindow(GetDlgItem(dialog.GetHWND(), IDC_TEST_CHECK));
  EXPECT_TRUE(checked.GetValue());
}

// Records both buttons' states at the end of every propagation.
struct RadioStates : CPostPropagationHook {
  RadioStates(CQVRadioBtn& a, CQVRadioBtn& b) : a(a), b(b) {}
  void AfterPropagation() override { seen.emplace_back(a.GetCheck() != FALSE, b.GetCheck() != FALSE); }
  CQVRadioBtn& a;
  CQVRadioBtn& b;
  std::vector<std::pair<bool, bool>> seen;
};

TEST_F(ControlElementsTest, RadioButtonsOnOneValueSelectByItInOnePropagation) {
  CQVRadioBtn one, zero;
  ASSERT_TRUE(one.AttachWindowItem(IDC_TEST_RADIO1, &dialog));
  ASSERT_TRUE(zero.AttachWindowItem(IDC_TEST_RADIO2, &dialog));
  CIntegerHolder value(1);
  CRadioButtonElement first, second;
  first.value.PointAt(&value);
  second.value.PointAt(&value);
  first.SetChoiceValue(1);
  second.SetChoiceValue(0);
  first.Attach(&one);
  second.Attach(&zero);
  Settle();
  ASSERT_TRUE(one.GetCheck());
  ASSERT_FALSE(zero.GetCheck());

  // Plain radio buttons: neither checks or clears itself.
  RadioStates states(one, zero);
  ClickWindow(zero.GetHWND());
  EXPECT_EQ(value.GetValue(), 0);
  ASSERT_FALSE(states.seen.empty());
  // The first propagation after the click must already show both buttons switched. A pair of equal
  // states here would mean that one button lagged behind the other.
  EXPECT_EQ(states.seen.front(), std::make_pair(false, true));
}

TEST_F(ControlElementsTest, APopupListRebuildsOnlyWhenItsItemsChange) {
  CQVPopupList list;
  ASSERT_TRUE(list.AttachWindowItem(IDC_TEST_LIST, &dialog));
  CStringList items;
  for (const char* item : {"low", "middle", "high"}) items.Add(item);
  CIntegerHolder selection(1);
  CPopupListElement element;
  element.items.PointAt(&items);
  element.selection.PointAt(&selection);
  element.Attach(&list);
  Settle();
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetSelection(), 1);

  // An entry the element did not add shows whether it rebuilt.
  list.AddEntry("marker");
  selection.SetValue(2);
  Settle();
  // Three items and the marker make four, so the selection moved without a refill. After the text
  // change below the count is three again: the marker went when the list was rebuilt, and the
  // selection was kept.
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetSelection(), 2);

  items.SetText(0, "lowest");
  Settle();
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetSelection(), 2);

  // The user's choice with the keyboard.
  list.SetFocus();
  // One step up from entry 2 gives 1, which the element has to write back to the holder.
  PressKey(VK_UP);
  EXPECT_EQ(selection.GetValue(), 1);
}

TEST(ListReferenceTest, AReferenceToNothingHasNoItems) {
  CBooleanHolder owner;
  ListReference<RECT> spots(owner);
  RECT spot{1, 2, 3, 4};
  EXPECT_EQ(spots.GetCount(), 0);
  EXPECT_EQ(spots.GetItem(0, &spot), E_FAIL);
  // The failed read also clears the caller's RECT, so the 3 stored above must be gone.
  EXPECT_EQ(spot.right, 0);

  CStringList list;
  list.Add("only");
  ListReference<editor::CRefString> items(owner);
  Settle();
  EXPECT_FALSE(items.IsMembershipChanged());
  items.PointAt(&list);
  // Pointing at a list counts as a membership change at once, before any propagation; the next
  // Settle ends the changed state.
  EXPECT_TRUE(items.IsMembershipChanged());
  EXPECT_EQ(items.GetCount(), 1);
  Settle();
  EXPECT_FALSE(items.IsItemChanged());
}

}  // namespace
