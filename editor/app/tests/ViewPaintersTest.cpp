/*
 * Checks the time line's painters pixel by pixel, first on an off-screen picture and then through
 * a ViewPaintHost on a real control. The painters read their input from value holders joined to
 * them with PointAt, so a test changes a holder and paints again instead of passing arguments.
 * RulerTest adds a transform between the holders and the ruler and settles it before each paint.
 * The plain functions for tick steps, labels and rectangle placement are tested without a picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "app/TimeRulerPainter.h"
#include "app/ViewPaintHost.h"
#include "app/ViewPainters.h"
#include "qvgui/QVControls.h"

namespace {

const CQVColor kWhite(255, 255, 255);
const CQVColor kInk(0, 0, 128);

// An off-screen picture to paint into, cleared to white.
class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.IsValid());
    CQVBrush white(kWhite);
    dc.FillRect(area, white);
  }
  CQVColor Pixel(int x, int y) const { return CQVColor(GetPixel(dc.GetHandle(), x, y)); }
  // How many pixels of column x, from y0 down to y1 (excluded), are `color`.
  int Run(int x, int y0, int y1, const CQVColor& color) const {
    // Only exact matches count. Ticks are solid and can be counted to the pixel, while the tests
    // on labels ask only whether there is ink at all, since the shape of the text depends on the
    // font.
    int count = 0;
    for (int y = y0; y < y1; ++y) count += Pixel(x, y) == color;
    return count;
  }

  const RECT area{0, 0, 1200, 60};
  CQVScreenDC screen;
  // Built from the screen's device context, so it must be declared after it. Its size matches the
  // area that SetUp clears.
  CQVMemoryDC dc{screen, 1200, 60};
};

// A ruler 30 pixels high over a transform of `scale` pixels per millisecond.
class RulerTest : public PaintTest {
 protected:
  // The new scale and origin have to settle before painting, or the ruler could still work with
  // the old ones. A second call paints over the first picture, so earlier ticks vanish only
  // because the ruler fills its background.
  void Paint(double scale, double origin) {
    scaleX.SetValue(scale);
    originX.SetValue(origin);
    Settle();
    ruler.Paint(nullptr, dc, area, area);
  }
  void SetUp() override {
    PaintTest::SetUp();
    transform.scaleX.PointAt(&scaleX);
    transform.originX.PointAt(&originX);
    ruler.transform.PointAt(&transform);
    ruler.rect.PointAt(&band);
    ruler.SetColors(kWhite, kInk);
    ruler.SetFont("Courier", 8, 11, 0, 0, 0);
  }

  // The holders come before the transform and the ruler that point at them, so they are destroyed
  // after them.
  CDoubleHolder scaleX{1.0}, originX{0.0};
  ViewTransform transform;
  CRectHolder band{RECT{0, 0, 1100, 30}};
  TimeRulerPainter ruler;
};

TEST(TimeRulerStepTest, TheStepIsAFifthOfTheFirstUnitWideEnough) {
  struct Case {
    double minimumTime, step;
  };
  // The step is a fifth of the first unit that is at least five times the minimum. For 5000 ms
  // that means at least 25 s, so the unit is 30 s and the step 6000; for 1000.5 ms it means just
  // over 5 s, so the unit is 10 s and the step 2000. An exact fit is enough, as 200 and 1000 show.
  // A minimum that is not finite gives 0, meaning no step.
  const Case cases[] = {{10.0, 200.0},   {200.0, 200.0},     {500.0, 1000.0},  {1000.0, 1000.0},
                        {1000.5, 2000.0}, {5000.0, 6000.0},  {11000.0, 12000.0}, {700000.0, 720000.0},
                        {std::numeric_limits<double>::quiet_NaN(), 0.0},
                        {std::numeric_limits<double>::infinity(), 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TimeRulerPainter::TickStep(c.minimumTime), c.step) << c.minimumTime;
}

TEST(TimeRulerLabelTest, LabelsShowHoursMinutesAndSeconds) {
  struct Case {
    double time;
    const char* text;
  };
  // Fractions of a second are dropped, not rounded: 3723999.9 ms is 1 h, 2 min and 3.9999 s and
  // shows 0:03 at its end, not 0:04. Hours run on past a day instead of wrapping to 0.
  for (const Case& c : {Case{5000.0, "0:00:05"}, Case{600000.0, "0:10:00"}, Case{86400000.0, "24:00:00"},
                        Case{3723999.9, "1:02:03"}})
    EXPECT_STREQ(TimeRulerPainter::Label(c.time).c_str(), c.text) << c.time;
}

TEST_F(RulerTest, MajorTicksAreThreeTenthsOfTheBandAndMinorOnesATenth) {
  // 10 px = 10 ms: ticks every 200 ms (200 px), majors every second.
  Paint(1.0, 0.0);
  EXPECT_EQ(Run(200, 0, 30, kInk), 3);
  EXPECT_EQ(Run(200, 27, 30, kInk), 3) << "minor ticks end at the band's last row";
  EXPECT_EQ(Run(1000, 21, 30, kInk), 9);
  EXPECT_EQ(Run(0, 0, 30, kInk), 0) << "no tick at time 0";
  EXPECT_EQ(Run(100, 0, 30, kInk), 0);
  int label = 0;
  // Rows 0 to 19 lie above the major tick, which starts at row 21, so ink found here belongs to
  // the label.
  for (int x = 960; x < 1040; ++x) label += Run(x, 0, 20, kInk);
  EXPECT_GT(label, 0) << "the major tick is labelled 0:00:01 above it";
  int overMinor = 0;
  for (int x = 180; x < 220; ++x) overMinor += Run(x, 0, 20, kInk);
  EXPECT_EQ(overMinor, 0);
}

TEST_F(RulerTest, FarFromTheStartTicksKeepTheirPlaceCountedFromZero) {
  // 0.02 px/ms: 10 px = 500 ms, so the step is 1 s and majors fall every 5 s.
  Paint(0.02, 7000.0);
  // (8000 - 7000) * 0.02 = 20 pixels. Majors fall on multiples of 5 s from time 0; counted from
  // the origin at 7 s they would be at 12 s and 17 s instead.
  EXPECT_EQ(Run(20, 21, 30, kInk), 3) << "8 s is a minor tick";
  EXPECT_EQ(Run(60, 21, 30, kInk), 9) << "10 s is a major tick";
  EXPECT_EQ(Run(160, 21, 30, kInk), 9) << "15 s";
  EXPECT_EQ(Run(140, 21, 30, kInk), 3) << "14 s";

  // A day into a long clip, zoomed in: the same pattern.
  Paint(1.0, 86400000.0 - 500.0);
  EXPECT_EQ(Run(500, 21, 30, kInk), 9) << "24:00:00";
  EXPECT_EQ(Run(700, 21, 30, kInk), 3);
}

TEST_F(RulerTest, ALabelThatWouldRunIntoThePreviousIsLeftOut) {
  // 0.05 px/ms: ticks every 200 ms are 10 px apart, majors 50 px, narrower
  // than a label: 0:00:01 and 0:00:03 are written, 0:00:02 between them not.
  Paint(0.05, 0.0);
  const auto ink = [this](int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x) count += Run(x, 0, 20, kInk);
    return count;
  };
  // The labels are centred on their ticks: 1000 ms lies at x 50, 3000 ms at x 150, and the omitted
  // one at x 100.
  EXPECT_GT(ink(45, 55), 0) << "0:00:01";
  EXPECT_GT(ink(145, 155), 0) << "0:00:03";
  EXPECT_EQ(ink(82, 118), 0) << "0:00:02";
  EXPECT_EQ(Run(100, 21, 30, kInk), 9) << "its tick stays";
}

TEST_F(RulerTest, WithoutAScaleOnlyTheBackgroundIsPainted) {
  // A background other than the picture's white tells a painted band from an untouched one.
  ruler.SetColors(CQVColor(251, 251, 235), kInk);
  Paint(0.0, 0.0);
  EXPECT_EQ(Pixel(500, 10), CQVColor(251, 251, 235));
  int ink = 0;
  for (int x = 0; x < 1100; x += 7) ink += Run(x, 0, 30, kInk);
  EXPECT_EQ(ink, 0);
}

TEST(RectPainterPlacementTest, RectanglesAreCutToJustOutsideTheClipOrLeftOut) {
  struct Case {
    RECT rect;
    bool drawn;
    RECT placed;
  };
  const SIZE clip{400, 60};
  const Case cases[] = {
      {{-5000, 4, 5000, 11}, true, {-2, 4, 402, 11}},
      {{-30, -9000, 10, 9000}, true, {-2, -2, 10, 62}},
      {{10, 4, 20, 11}, true, {10, 4, 20, 11}},
      {{-50, 4, -1, 11}, false, {}},   // entirely left of the window
      {{400, 4, 500, 11}, false, {}},  // starts past its right edge
      {{10, 4, 10, 11}, false, {}},    // empty
      {{20, 4, 10, 11}, false, {}},    // inverted
  };
  for (const Case& c : cases) {
    // Place changes the rectangle it is given, so it works on a copy and the original stays for
    // the failure message. Cut edges land two pixels outside the window, 400 becoming 402 and 60
    // becoming 62, which keeps the outline along a cut side out of view.
    RECT r = c.rect;
    ASSERT_EQ(RectPainter::Place(r, clip, 1), c.drawn) << c.rect.left << ".." << c.rect.right;
    if (c.drawn) {
      EXPECT_TRUE(SameValue(r, c.placed)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
  }
}

TEST_F(PaintTest, AHollowRectangleDrawsOnlyItsOutlineAndAHiddenPainterNothing) {
  const CQVColor pen(200, 0, 0), brush(0, 200, 0);
  CRectHolder rect(RECT{10, 10, 30, 30});
  CBooleanHolder hollow(true), visible(true);
  RectPainter painter;
  painter.rect.PointAt(&rect);
  painter.hollow.PointAt(&hollow);
  painter.visible.PointAt(&visible);
  painter.SetPen(pen, 1);
  painter.SetBrushColor(brush);
  painter.Paint(nullptr, dc, area, area);
  EXPECT_EQ(Pixel(10, 20), pen);
  // Right and bottom are exclusive, so a rectangle ending at 30 has its last outline pixel at 29.
  EXPECT_EQ(Pixel(29, 29), pen);
  EXPECT_EQ(Pixel(20, 20), kWhite);

  hollow.SetValue(false);
  // Moved to a part of the picture that is still white, so the earlier drawing cannot affect the
  // check.
  rect.SetValue(RECT{40, 10, 60, 30});
  painter.Paint(nullptr, dc, area, area);
  EXPECT_EQ(Pixel(50, 20), brush);

  visible.SetValue(false);
  rect.SetValue(RECT{70, 10, 90, 30});
  painter.Paint(nullptr, dc, area, area);
  EXPECT_EQ(Pixel(70, 20), kWhite);
}

TEST_F(PaintTest, TheLineRunsFromTopToBottomAtTheRoundedX) {
  CDoubleHolder x(40.5);
  LinePainter line;
  line.x.PointAt(&x);
  line.SetEnds(2.0, 20.4);
  line.Paint(nullptr, dc, area, area);
  const CQVColor red(255, 0, 0);
  // 40.5 rounds up to column 41, and the lower end 20.4 rounds to row 20. Rows 2 to 20 make 19
  // pixels; GDI's LineTo leaves out its end point, so the painter has to cover that row as well.
  EXPECT_EQ(Run(41, 0, 60, red), 19) << "rows 2 to 20, both ends drawn";
  EXPECT_EQ(Pixel(41, 2), red);
  EXPECT_EQ(Run(40, 0, 60, red), 0);

  x.SetValue(std::numeric_limits<double>::infinity());
  line.SetPen(red, 1, false);
  line.Paint(nullptr, dc, area, area);
  // The outer columns are where an infinite position would show if it were cut to the picture's
  // edge. The earlier line at column 41 is still there and is not counted.
  EXPECT_EQ(Run(0, 0, 60, red) + Run(1199, 0, 60, red), 0) << "no line for a position off every scale";
}

// A painter that fills the client area with its colour and counts paints.
struct FillPainter : ViewPainter {
  explicit FillPainter(const CQVColor& color) : color(color) {}
  void Paint(CQVWindow*, XQVDC& dc, const RECT& client, const RECT&) override {
    CQVBrush brush(color);
    // Only the left half is filled, which leaves the right half to show the host's background.
    dc.FillRect(RECT{client.left, client.top, client.right / 2, client.bottom}, brush);
    ++paints;
  }
  void SetColor(const CQVColor& c) {
    color = c;
    // Reports the change to the host; storing the colour alone would cause no repaint.
    Changed();
  }
  CQVColor color;
  int paints = 0;
};

class PaintHostTest : public ShownDialogTest<IDD_APP_CONTROLS> {
 protected:
  void SetUp() override {
    ShownDialogTest::SetUp();
    ASSERT_TRUE(area.AttachWindowItem(IDC_TEST_AREA, &dialog));
  }
  // Reads the screen as it is, without handling pending paint messages, so a test must drain them
  // first after a change.
  CQVColor Shown(int x, int y) {
    CQVClientDC dc(area);
    return CQVColor(GetPixel(dc.GetHandle(), x, y));
  }
  CQVControl area;
};

TEST_F(PaintHostTest, PaintersDrawInOrderOverTheBackgroundAndAChangeRepaints) {
  const CQVColor background(251, 251, 235);
  FillPainter first(CQVColor(0, 0, 255));
  PainterList list;
  list.AddLeaf(&first);
  ViewPaintHost host;
  host.painters.PointAt(&list);
  host.SetDoubleBuffered(true);
  host.SetBackground(true, background);
  // Comes after the painters, buffering and background are set, because attaching paints at once
  // with whatever is set by then.
  host.Attach(&area);
  EXPECT_EQ(first.paints, 1) << "attaching paints at once";
  RECT client;
  GetClientRect(area.GetHWND(), &client);
  EXPECT_EQ(Shown(1, 1), CQVColor(0, 0, 255));
  EXPECT_EQ(Shown(client.right - 2, 1), background);

  first.SetColor(CQVColor(0, 128, 0));
  // The change first has to reach the host, which then marks the control for repainting; the paint
  // itself happens when the messages are drained.
  Settle();
  DrainMessages();
  EXPECT_GE(first.paints, 2);
  EXPECT_EQ(Shown(1, 1), CQVColor(0, 128, 0));

  host.Detach();
  const int paints = first.paints;
  // Forces a paint message after detaching: the control still repaints, but the painter's count
  // must stay as it was.
  InvalidateRect(area.GetHWND(), nullptr, FALSE);
  DrainMessages();
  EXPECT_EQ(first.paints, paints);
}

}  // namespace
