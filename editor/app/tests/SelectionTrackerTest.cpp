/*
 * Checks the selection tracker from its geometry up to the element that uses it: where handles sit
 * and when they give way, which pixels the outline, inversion and pattern brush touch, and how a
 * dragged zone changes the bound rectangle. Drawing goes to a small grey memory picture that is
 * read back pixel by pixel. The painter test writes to a rectangle holder, calls Settle so the
 * zones follow, and then moves a zone to see the rectangle change in return.
 */
#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "app/TrackerPainter.h"

namespace {

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Only the handles whose zones are given stay enabled.
void EnableOnly(RectTracker& tracker, std::initializer_list<int> handles) {
  // Handles are addressed as zones, offset by kFirstHandle; all are switched off first, so earlier
  // settings do not matter.
  for (int k = 0; k < RectTracker::kHandleCount; ++k) tracker.SetEnabled(RectTracker::kFirstHandle + k, false);
  for (int k : handles) tracker.SetEnabled(RectTracker::kFirstHandle + k, true);
}

TEST(RectTrackerTest, HandlesSitOnTheirPointsAndCentreOnesNeedRoom) {
  RectTracker tracker;
  tracker.SetHandleSize(5, 5);
  tracker.SetRect(RECT{0, 0, 10, 40});
  // A handle is centred on its point, and right and bottom points are the last pixel inside the
  // rectangle. With right at 10, handle 2 centres on 9 and spans 7 to 12.
  EXPECT_TRUE(SameValue(tracker.Handle(0), RECT{-2, -2, 3, 3}));
  EXPECT_TRUE(SameValue(tracker.Handle(2), RECT{7, -2, 12, 3}));
  EXPECT_TRUE(IsEmpty(tracker.Handle(1))) << "7 - 3 - 2 = 2 leaves no room for a 5-pixel handle";
  EXPECT_TRUE(SameValue(tracker.Handle(3), RECT{-2, 18, 3, 23})) << "tall enough for the middle-left one";
  EXPECT_TRUE(SameValue(tracker.Handle(7), RECT{7, 37, 12, 42}));

  EnableOnly(tracker, {1});
  // Half of 10 is 5, so the handle spans 3 to 8. It would overlap both corner handles, but
  // disabled ones take no room.
  EXPECT_TRUE(SameValue(tracker.Handle(1), RECT{3, -2, 8, 3})) << "without its neighbours the centre handle stays";
  EXPECT_TRUE(IsEmpty(tracker.Handle(0)));
}

// A picture of 40 by 30 cleared to a grey.
class TrackerDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void Clear() {
    CQVBrush grey(kGrey);
    dc.FillRect(RECT{0, 0, 40, 30}, grey);
  }
  CQVColor Pixel(int x, int y) const { return CQVColor(GetPixel(dc.GetHandle(), x, y)); }

  // The members are initialised in this order, and dc needs screen to exist already.
  const CQVColor kGrey{100, 120, 140};
  CQVScreenDC screen;
  CQVMemoryDC dc{screen, 40, 30};
};

TEST_F(TrackerDrawingTest, TheOutlineRunsAlongTheEdgesAndBreaksAroundTheGrips) {
  const CQVColor red(255, 0, 0), black(0, 0, 0);
  RectTracker tracker;
  tracker.SetHandleSize(5, 11);
  // The corner handles are off, yet the outline must still stop short of the corners, as the cases
  // below show.
  EnableOnly(tracker, {3, 4});
  tracker.SetColors(red, black);
  tracker.SetRect(RECT{5, 2, 35, 28});
  tracker.Draw(dc);
  // Grips: 5 by 11 around (5, 15) and (34, 15), filled black inside a red outline.
  EXPECT_EQ(Pixel(5, 15), black);
  EXPECT_EQ(Pixel(3, 10), red) << "the grip's own outline";
  EXPECT_EQ(Pixel(34, 15), black);
  struct Case {
    int x, y;
    bool outline;
  };
  // Top and bottom run between the corners' half handles (8 to 31); the
  // sides from 8 to 9 and at 21, the grips between.
  const Case cases[] = {{5, 2, false}, {8, 2, true},  {31, 2, true},  {32, 2, false}, {20, 27, true},
                        {5, 7, false}, {5, 8, true},  {5, 9, true},   {5, 21, true},  {5, 22, false},
                        {34, 9, true}, {34, 21, true}, {34, 22, false}, {20, 15, false}};
  // Points expected to be bare need only not be red, so a grip's black inside would pass as well.
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y) == red, c.outline) << c.x << "," << c.y;
}

TEST_F(TrackerDrawingTest, InvertingTwiceRestoresEveryPixel) {
  RectTracker tracker;
  tracker.SetHandleSize(5, 5);
  tracker.SetInverting(true);
  tracker.SetRect(RECT{4, 4, 36, 26});
  tracker.Draw(dc);
  // Counting the changed pixels keeps a Draw that does nothing from passing, since that would also
  // leave the picture restored.
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) changed += !(Pixel(x, y) == kGrey);
  EXPECT_GT(changed, 100);
  // Inverting turns 100, 120, 140 into 155, 135, 115. Where outline and fill overlapped, a pixel
  // would be inverted twice and look untouched.
  EXPECT_EQ(Pixel(2, 2), CQVColor(155, 135, 115)) << "a handle's corner, inverted once";
  tracker.Draw(dc);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Pixel(x, y), kGrey) << x << "," << y;
}

TEST_F(TrackerDrawingTest, OutsideTheNtFamilyThePatternIsTheBlackHatch) {
  // One WORD per row, because CreateBitmap takes rows aligned to 16 bits even when they hold 8
  // pixels.
  const WORD bits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  struct Case {
    DWORD platform;
    HBITMAP bitmap;
    UINT style;
  };
  // The pattern needs both the NT platform and a bitmap; lacking either one, the brush falls back
  // to the hatch.
  for (const Case& c : {Case{VER_PLATFORM_WIN32_NT, pattern, BS_PATTERN}, Case{1, pattern, BS_HATCHED},
                        Case{VER_PLATFORM_WIN32_NT, nullptr, BS_HATCHED}}) {
    PatternBrush brush;
    brush.Make(c.bitmap, c.platform);
    LOGBRUSH info{};
    ASSERT_TRUE(GetObjectA(brush.GetHandle(), sizeof(info), &info));
    EXPECT_EQ(info.lbStyle, c.style) << c.platform;
    if (c.style == BS_HATCHED) {
      EXPECT_EQ(info.lbHatch, static_cast<ULONG_PTR>(HS_BDIAGONAL));
      EXPECT_EQ(info.lbColor, RGB(0, 0, 0));
    }
  }
  PatternBrush hatch;
  hatch.Make(nullptr, 1);
  // The origin is kept within the 8-pixel tile: 11 wraps to 3 and -3 to 5.
  hatch.Shift(11, -3);
  EXPECT_EQ(hatch.GetOrigin().x, 3);
  EXPECT_EQ(hatch.GetOrigin().y, 5);
  // Both end points are included, so 2 to 9 are eight pixels, a full period of the hatch, and one
  // of them is black whatever the origin.
  hatch.Fill(dc, 2, 2, 9, 2);
  int black = 0;
  for (int x = 0; x < 12; ++x) black += Pixel(x, 2) == CQVColor(0, 0, 0);
  EXPECT_GE(black, 1);
  EXPECT_EQ(Pixel(10, 2), kGrey) << "the fill ends at its last point";
  DeleteObject(pattern);
}

TEST(TrackerPainterTest, ZonesFollowTheRectangleAndADraggedHandleMovesItsEdges) {
  CRectHolder rect(RECT{100, 4, 300, 11});
  TrackerPainter painter;
  painter.rect.PointAt(&rect);
  painter.SetHandleSize(5, 11);
  // Leaves indexes 3 and 4, the middle grips on the left and right edges; index 8 is the inside.
  for (int zone : {0, 1, 2, 8, 5, 6, 7}) painter.SetZoneEnabled(zone, false);
  Settle();
  RectCollection& zones = painter.ZoneRects();
  ASSERT_EQ(zones.GetCount(), 9);
  RECT zone;
  zones.GetItem(3, &zone);
  EXPECT_TRUE(SameValue(zone, RECT{98, 2, 103, 13}));
  zones.GetItem(4, &zone);
  EXPECT_TRUE(SameValue(zone, RECT{297, 2, 302, 13}));
  for (int z : {0, 1, 2, 5, 6, 7, 8}) {
    zones.GetItem(z, &zone);
    EXPECT_TRUE(IsEmpty(zone)) << z;
  }

  // Zone 5 is handle 4, the right edge: only right changes, to the centre.
  painter.SetCurrentZone(5);
  EXPECT_TRUE(SameValue(painter.CurrentZoneRect().GetValue(), RECT{297, 2, 302, 13}));
  // The new right edge is the centre of the moved grip, 247 + 5 / 2 = 249; its new height is
  // ignored.
  painter.CurrentZoneRect().SetValue(RECT{247, 30, 252, 41});
  EXPECT_TRUE(SameValue(rect.GetValue(), RECT{100, 4, 249, 11}));
  painter.SetCurrentZone(9);
  EXPECT_TRUE(SameValue(painter.CurrentZoneRect().GetValue(), RECT{})) << "the inside is disabled";
  // Disabling the inside empties what is read, but a rectangle written through it still replaces
  // the selection whole.
  painter.CurrentZoneRect().SetValue(RECT{1, 2, 3, 4});
  EXPECT_TRUE(SameValue(rect.GetValue(), RECT{1, 2, 3, 4}));
  EXPECT_EQ(TrackerPainter::NextZone(9), 0);

  // Left equals right, so the selection is empty although its top and bottom still differ.
  rect.SetValue(RECT{50, 4, 50, 11});
  Settle();
  zones.GetItem(3, &zone);
  EXPECT_TRUE(IsEmpty(zone)) << "an empty selection has no grips";
  EXPECT_EQ(painter.Tracker(), nullptr);
}

}  // namespace
