/*
 * Checks how a set of monitors finds the one for a point or rectangle, and how it moves either
 * onto a monitor. Most tests use an invented pair of monitors with a gap between them, so their
 * numbers do not depend on the machine; the last one reads the real screen. Indexes count from one
 * in list order, and several lookups fall back to the primary monitor.
 */
#include "core/windows/Monitors.h"

#include <gtest/gtest.h>

namespace {

MONITORINFO Monitor(RECT rect, RECT work, bool primary) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  info.rcMonitor = rect;
  info.rcWork = work;
  info.dwFlags = primary ? MONITORINFOF_PRIMARY : 0;
  return info;
}

// Two monitors with a 100-pixel gap; the second is the primary one.
MonitorSet Gapped() {
  // The work areas end at 760, 40 above the monitors' bottom edge, so results for the two kinds of
  // area can be told apart. The primary comes second to show that it is found by its flag and not
  // by its place.
  return MonitorSet({Monitor({0, 0, 1000, 800}, {0, 0, 1000, 760}, false),
                     Monitor({1100, 0, 2100, 800}, {1100, 0, 2100, 760}, true)});
}

TEST(MonitorSetTest, PointsAndRectanglesFindTheirMonitor) {
  const MonitorSet set = Gapped();
  EXPECT_EQ(set.PrimaryMonitorIndex(), 2);
  int index = 0;
  EXPECT_EQ(set.GetMonitorAtPoint({1000, 800}, &index), S_OK);  // right and bottom edges belong to it
  EXPECT_EQ(index, 1);
  // The call reports failure and still fills in the index, so a caller can go on with the primary.
  EXPECT_EQ(set.GetMonitorAtPoint({1050, 10}, &index), E_FAIL);  // in the gap: the primary
  EXPECT_EQ(index, 2);

  EXPECT_EQ(set.GetMonitorForRect({900, 0, 1200, 10}, &index), S_OK);  // 100 wide on each: the first
  EXPECT_EQ(index, 1);
  // It covers 50 pixels of the first monitor's width and 200 of the second's, and the larger share
  // wins.
  EXPECT_EQ(set.GetMonitorForRect({950, 0, 1300, 10}, &index), S_OK);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(set.GetMonitorForRect({1010, 0, 1090, 10}, &index), E_FAIL);
  EXPECT_EQ(index, 2);

  RECT rect{};
  EXPECT_EQ(set.GetMonitorRectAtPoint({5, 5}, &rect), S_OK);
  EXPECT_EQ(rect.right, 1000);
}

TEST(MonitorSetTest, InfoByIndexFallsBackToThePrimary) {
  const MonitorSet set = Gapped();
  MONITORINFO info{};
  EXPECT_EQ(set.GetMonitorInfoByIndex(0, &info), E_INVALIDARG);
  EXPECT_EQ(set.GetMonitorInfoByIndex(1, &info), S_OK);
  EXPECT_EQ(info.rcMonitor.left, 0);
  // An index past the end falls back to the primary, while zero is refused.
  EXPECT_EQ(set.GetMonitorInfoByIndex(7, &info), S_OK);
  EXPECT_EQ(info.rcMonitor.left, 1100);
  EXPECT_EQ(MonitorSet({}).GetMonitorInfoByIndex(1, &info), E_FAIL);
  // With no monitor flagged as primary, the first one serves.
  EXPECT_EQ(MonitorSet({Monitor({0, 0, 1, 1}, {0, 0, 1, 1}, false)}).PrimaryMonitorIndex(), 1);
}

TEST(MonitorSetTest, RectanglesMoveIntoTheWorkArea) {
  const MonitorSet set = Gapped();
  struct Case {
    RECT in;
    RECT out;
    BOOL moved;
  } cases[] = {
      {{10, 10, 110, 110}, {10, 10, 110, 110}, FALSE},
      {{950, 700, 1050, 800}, {900, 660, 1000, 760}, TRUE},  // past right and bottom
      {{-20, -5, 80, 95}, {0, 0, 100, 100}, TRUE},          // past left and top
      {{-50, 0, 1150, 100}, {0, 0, 1200, 100}, TRUE},       // wider than the work area
  };
  for (const Case& c : cases) {
    RECT rect = c.in;
    // Neither TRUE nor FALSE, so a call that fails to write the flag is noticed.
    BOOL moved = -1;
    EXPECT_EQ(set.MoveRectIntoMonitor(1, &rect, &moved), S_OK);
    // The size is kept and only the position changes: (950, 700) to (1050, 800) goes 50 left and
    // 40 up. A rectangle too wide to fit is aligned at the left and sticks out at the right.
    EXPECT_TRUE(EqualRect(&rect, &c.out)) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    EXPECT_EQ(moved, c.moved);
  }
  RECT rect{};
  BOOL moved = 0;
  // Unlike the lookup by index, a move to a monitor that does not exist is refused.
  EXPECT_EQ(set.MoveRectIntoMonitor(3, &rect, &moved), E_INVALIDARG);
}

TEST(MonitorSetTest, PointsOffEveryMonitorMoveToTheNearest) {
  const MonitorSet set = Gapped();
  struct Case {
    POINT in;
    bool workArea;
    POINT out;
    BOOL moved;
  } cases[] = {
      {{500, 500}, false, {500, 500}, FALSE},
      {{1040, 500}, false, {1000, 500}, TRUE},   // 40 from the first, 60 from the second
      {{1050, 500}, false, {1000, 500}, TRUE},   // equal: the first in enumeration order
      {{1070, 500}, false, {1100, 500}, TRUE},
      {{-30, 900}, false, {0, 800}, TRUE},
      {{-30, 900}, true, {0, 760}, TRUE},
      {{500, 780}, true, {500, 780}, FALSE},     // on a monitor, though below its work area
  };
  for (const Case& c : cases) {
    POINT point = c.in;
    BOOL moved = -1;
    // The work area matters only once a point is off every monitor: (-30, 900) goes to y 760 with
    // it and 800 without, but (500, 780) stays put.
    EXPECT_EQ(set.ClampPointToNearestMonitor(&point, &moved, c.workArea), S_OK);
    EXPECT_EQ(point.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_EQ(point.y, c.out.y) << c.in.x << "," << c.in.y;
    EXPECT_EQ(moved, c.moved);
  }
  POINT point{};
  BOOL moved = 0;
  EXPECT_EQ(MonitorSet({}).ClampPointToNearestMonitor(&point, &moved, false), E_FAIL);

  POINT clamped{2500, -4};
  EXPECT_EQ(set.ClampPointToMonitor(2, &clamped, &moved, false), S_OK);
  EXPECT_EQ(clamped.x, 2100);
  EXPECT_EQ(clamped.y, 0);
  EXPECT_TRUE(moved);
}

TEST(MonitorSetTest, RectanglesOffEveryMonitorMoveToTheNearest) {
  const MonitorSet set = Gapped();
  RECT rect{1020, 10, 1120, 60};  // straddles the gap, nearer the second monitor
  BOOL moved = 0;
  EXPECT_EQ(set.ClampRectToNearestMonitor(&rect, &moved, true), S_OK);
  EXPECT_TRUE(moved);
  // The rectangle is 100 wide and moves 80 to the right, from 1020 to 1100, keeping its width.
  EXPECT_EQ(rect.left, 1100);
  EXPECT_EQ(rect.right, 1200);

  RECT inside{10, 10, 20, 20};
  EXPECT_EQ(set.ClampRectToNearestMonitor(&inside, &moved, true), S_OK);
  EXPECT_FALSE(moved);

  RECT bounds{};
  EXPECT_EQ(set.GetVirtualScreenRect(&bounds), S_OK);
  // The bounding box of both monitors, gap included.
  const RECT expected{0, 0, 2100, 800};
  EXPECT_TRUE(EqualRect(&bounds, &expected));
}

TEST(MonitorSetTest, TheRealScreenIsOneMonitorAtTheOrigin) {
  const MonitorSet set = MonitorSet::System();
  ASSERT_GE(set.monitors().size(), 1u);
  EXPECT_EQ(MonitorSet::MonitorCount(), static_cast<int>(set.monitors().size()));
  MONITORINFO primary{};
  ASSERT_EQ(set.GetMonitorInfoByIndex(set.PrimaryMonitorIndex(), &primary), S_OK);
  EXPECT_EQ(primary.rcMonitor.left, 0);
  EXPECT_EQ(primary.rcMonitor.top, 0);
  EXPECT_EQ(primary.rcMonitor.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(primary.rcMonitor.bottom, GetSystemMetrics(SM_CYSCREEN));

  // The point lies 40 left of the primary and 40 below it, so both coordinates are clamped to its
  // lower left corner. This expects no other monitor to be nearer.
  POINT point{-40, primary.rcMonitor.bottom + 40};
  BOOL moved = 0;
  EXPECT_EQ(set.ClampPointToNearestMonitor(&point, &moved, false), S_OK);
  EXPECT_TRUE(moved);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, primary.rcMonitor.bottom);

  RECT virtualScreen{};
  ASSERT_EQ(set.GetVirtualScreenRect(&virtualScreen), S_OK);
  EXPECT_EQ(virtualScreen.right - virtualScreen.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
}

}  // namespace
