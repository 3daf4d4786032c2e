/*
 * Checks how cursors are loaded, chosen by index and shown, and which router events an element
 * passes to its handler. The cursor tests set hover and active values, call Settle, and compare
 * the handle last set with the expected one. A null handle stands for the default cursor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ElementTestSupport.h"
#include "GuiTestSupport.h"
#include "app/CursorElements.h"
#include "app/Propagation.h"
#include "app/RouterEventElement.h"

namespace {

// System cursors are shared, so repeated loads give the same handle and the tests can compare
// handles directly.
HCURSOR ResizeCursor() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE)); }

TEST(CursorElementsTest, LoadingFailuresLeaveTheHolderEmpty) {
  StartGuiLibrary();
  CursorHolder holder;
  EXPECT_TRUE(holder.LoadB(11));
  ASSERT_NE(holder.GetValue(), nullptr);
  EXPECT_EQ(holder.GetValue()->GetHandle(), ResizeCursor());
  EXPECT_FALSE(holder.LoadB(-1));
  // A failed load also drops the cursor loaded before it, instead of keeping the old one.
  EXPECT_EQ(holder.GetValue(), nullptr);
  // The program's cursors are 1 to 4.
  EXPECT_TRUE(holder.LoadA(QVResourceId(kQVProgramModule, 4)));
  ASSERT_NE(holder.GetValue(), nullptr);
  EXPECT_FALSE(holder.LoadA(QVResourceId(kQVProgramModule, 5)));
  EXPECT_EQ(holder.GetValue(), nullptr);
}

TEST(CursorElementsTest, ASelectorShowsLinkedThenOwnThenTheDefaultWhileActive) {
  CursorHolder empty, grip;
  grip.LoadB(11);
  CursorCollection inner, zones;
  inner.AddLeaf(&grip);
  zones.AddLeaf(&empty);
  zones.AddCollection(&inner);
  // The nested collection counts as one entry: index 0 is the empty holder and index 1 leads
  // through the inner collection to the grip. The first entry has no cursor, so GetFirst gives
  // null.
  EXPECT_EQ(zones.GetCount(), 2);
  EXPECT_EQ(zones.GetFirst(), nullptr);

  CIntegerHolder hovered(1);
  IndexedCursor picked;
  picked.index.PointAt(&hovered);
  picked.SetCollection(&zones);
  CBooleanHolder active(true);
  CursorSelector selector;
  selector.active.PointAt(&active);
  selector.linked.PointAt(&picked);
  Settle();
  EXPECT_EQ(CQVSystemInfo::GetSetCursor(), ResizeCursor());

  struct Case {
    int index;
    bool active;
    HCURSOR shown;
  };
  // Leaving the grip restores the default; inactive, nothing changes.
  const Case cases[] = {{0, true, nullptr}, {1, false, nullptr}, {1, true, ResizeCursor()},
                        {-1, false, ResizeCursor()}, {2, true, nullptr}};
  // The order of the cases matters, because an inactive selector leaves the last cursor in place.
  // The second case keeps the null of the first, and the fourth keeps the resize cursor of the
  // third. Index 2 lies past the two entries and gives the default.
  for (const Case& c : cases) {
    hovered.SetValue(c.index);
    active.SetValue(c.active);
    Settle();
    EXPECT_EQ(CQVSystemInfo::GetSetCursor(), c.shown) << c.index << " " << c.active;
  }
  // With no link, the selector's own cursor.
  selector.linked.PointAt(nullptr);
  selector.own.LoadB(11);
  Settle();
  EXPECT_EQ(CQVSystemInfo::GetSetCursor(), ResizeCursor());
}

TEST(CursorElementsTest, APointerItemReportsItsZoneAndShowsTheHoveredZonesCursor) {
  StartGuiLibrary();
  CursorHolder zones[9];
  zones[3].LoadB(11);
  zones[4].LoadB(11);
  PointerItem selection(2);
  for (CursorHolder& zone : zones) selection.Cursors().AddLeaf(&zone);
  CBooleanHolder active(true);
  selection.Selector().active.PointAt(&active);

  struct Case {
    int hover;
    HCURSOR shown;
  };
  // Only zones 3 and 4 have a cursor, so the hover moves between zones with and without one.
  for (const Case& c : {Case{4, ResizeCursor()}, Case{8, nullptr}, Case{3, ResizeCursor()}, Case{0, nullptr}}) {
    selection.SetHover(c.hover);
    Settle();
    EXPECT_EQ(CQVSystemInfo::GetSetCursor(), c.shown) << c.hover;
  }
  selection.Tell(5);
  EXPECT_EQ(selection.Zone().GetValue(), 5);
  EXPECT_EQ(selection.Item().GetValue(), 2);
  // Item normally gives the number passed to the constructor, here 2, but a zone of -1 resets the
  // item to -1 as well.
  selection.Tell(-1);
  EXPECT_EQ(selection.Zone().GetValue(), -1);
  EXPECT_EQ(selection.Item().GetValue(), -1);
}

struct RecordingHandler : IRouterEventHandler {
  void OnRouterEvent(CQVEvent& event) override { heard.push_back(event.code); }
  std::vector<UINT> heard;
};

TEST(RouterEventElementTest, OnlyClicksReachTheHandler) {
  RecordingHandler handler;
  CQVRouter router;
  RecordingObserver other;
  RouterEventElement element(&handler);
  element.Attach(&router);
  router.AddObserver(&other, kQVWindowEvent | kQVControlEvent | kQVMouseEvent, 0);
  Settle();
  const CQVEvent events[] = {{kQVControlEvent, kQVClicked}, {kQVControlEvent, kQVSelectionChanged},
                             {kQVWindowEvent, kQVClicked}, {kQVMouseEvent, kQVMouseDown}};
  // Each event is copied because the handlers take it by non-const reference. Type and code both
  // have to match: the window event with the clicked code is not passed on, and the other observer
  // still hears all four.
  for (CQVEvent event : events) router.NotifyObservers(event);
  EXPECT_EQ(handler.heard, std::vector<UINT>{kQVClicked});
  EXPECT_EQ(other.events.size(), 4u);
  EXPECT_TRUE(element.IsDirty());

  element.Detach();
  CQVEvent click{kQVControlEvent, kQVClicked};
  router.NotifyObservers(click);
  EXPECT_EQ(handler.heard.size(), 1u);
}

}  // namespace
