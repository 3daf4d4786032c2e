/*
 * Checks the toaster, a window that slides open at a screen edge, waits and slides shut again. The
 * first tests call the geometry functions directly: one gives the start point, the other turns it
 * into a list of positions and sizes. The fixture's tests build a window from layout text, mostly
 * with a toaster as its actor, and pump messages while watching the window's rectangle on the
 * screen. Opening and closing advance only while messages are pumped, so a test waits for the
 * fully open window before it tries anything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "InlineXml.h"
#include "excomponents/toaster/ToasterSteps.h"
#include "excomponents/toaster/ToasterWindow.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/WindowFace.h"
#include "MessagePump.h"

namespace {

using testsupport::PumpMessagesUntil;

// The condition never holds, so the pump runs for its whole time.
void PumpFor(DWORD milliseconds) { PumpMessagesUntil([] { return false; }, milliseconds); }

TEST(ToasterSteps, StartPointsOfEveryLocationAndTransitionWithOffsets) {
  const RECT area{0, 0, 1000, 800};
  const SIZE window{200, 100};
  // The start point lies on the edge the window grows from: the bottom edge for up, the right edge
  // for left, and the final top left corner for right and down.
  struct Case {
    long location;
    long transition;
    POINT start;
  };
  // With the offsets 10 and 20, bottom right gives x = 1000 - 200 - 10 = 790 and a bottom edge of
  // 800 - 20 = 780. Up starts at that edge, right 100 higher at 680, and left at the right edge,
  // 990. The centre is (1000 - 200) / 2 = 400 and (800 - 100) / 2 = 350.
  const Case cases[] = {
      {kBottomLeft, kUp, {10, 780}},    {kBottomLeft, kDown, {10, 680}},    {kBottomLeft, kLeft, {210, 680}},
      {kTopLeft, kUp, {10, 120}},       {kTopLeft, kRight, {10, 20}},       {kTopLeft, kLeft, {210, 20}},
      {kBottomRight, kUp, {790, 780}},  {kBottomRight, kRight, {790, 680}}, {kBottomRight, kLeft, {990, 680}},
      {kTopRight, kUp, {790, 120}},     {kTopRight, kDown, {790, 20}},      {kTopRight, kLeft, {990, 20}},
      // The centre ignores the offsets.
      {kCentre, kUp, {400, 450}},       {kCentre, kDown, {400, 350}},       {kCentre, kLeft, {600, 350}},
  };
  for (const Case& c : cases) {
    POINT start{};
    ASSERT_TRUE(ToasterStartPoint(c.location, c.transition, area, window, 10, 20, &start)) << c.location;
    EXPECT_EQ(start.x, c.start.x) << c.location << "/" << c.transition;
    EXPECT_EQ(start.y, c.start.y) << c.location << "/" << c.transition;
  }
  POINT start{};
  // An unknown location or transition answers false instead of falling back to a default.
  EXPECT_FALSE(ToasterStartPoint(6, kUp, area, window, 0, 0, &start));
  EXPECT_FALSE(ToasterStartPoint(kTopLeft, 5, area, window, 0, 0, &start));
}

TEST(ToasterSteps, UpGrowsFromTheBottomEdgeAndLeftFromTheRightEdge) {
  const auto up = ToasterSteps({790, 780}, kUp, {200, 100}, 6);
  // A step is the whole number 100 / 6 = 16, and the last one jumps to the full size, so the
  // rounding never leaves the window short.
  const long heights[] = {0, 16, 32, 48, 64, 100};
  ASSERT_EQ(up.size(), 6u);
  for (size_t i = 0; i < up.size(); ++i) {
    EXPECT_EQ(up[i].size.cx, 200);
    EXPECT_EQ(up[i].size.cy, heights[i]) << i;
    // The position moves up by what the height gains, which keeps the bottom edge at 780.
    EXPECT_EQ(up[i].position.y + up[i].size.cy, 780) << i;
    EXPECT_EQ(up[i].position.x, 790);
  }
  const auto left = ToasterSteps({990, 680}, kLeft, {200, 100}, 4);
  const long widths[] = {0, 50, 100, 200};
  ASSERT_EQ(left.size(), 4u);
  for (size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(left[i].size.cx, widths[i]) << i;
    EXPECT_EQ(left[i].position.x + left[i].size.cx, 990) << i;
    EXPECT_EQ(left[i].size.cy, 100);
  }
  // Growing down keeps the top at 20; the steps are 100 / 3 = 33 pixels, giving 0, 33 and 100.
  const auto down = ToasterSteps({10, 20}, kDown, {200, 100}, 3);
  EXPECT_EQ(down[2].position.y, 20);
  EXPECT_EQ(down[1].size.cy, 33);
}

// A count of 0 or less is treated like 1. The single step is already in its final place, 780 - 100
// = 680.
TEST(ToasterSteps, NoStepsOrFewerOpenInOneStepOfTheFullSize) {
  for (const long count : {0L, -3L, 1L}) {
    const auto steps = ToasterSteps({790, 780}, kUp, {200, 100}, count);
    ASSERT_EQ(steps.size(), 1u) << count;
    EXPECT_EQ(steps[0].size.cy, 100) << count;
    EXPECT_EQ(steps[0].position.y, 680) << count;
  }
}

class ToasterTest : public gridtest::HostedLayout {
 protected:
  // A frameless 200 x 100 window with a holder, and a toaster of the given
  // attributes unless they are null.
  InterfacePtr<IUnknown> Open(const char* attributes) {
    // An empty string is not null: it still adds a toaster, one with its default settings.
    window_ = BuildDefinition(
        std::string("<layoutdefinition name=\"toast\">\n"
                    "<o:window title=\"toast\" frametype=\"noframe\" width=\"200\" height=\"100\">\n") +
        (attributes ? std::string("<actors><o:toasterwindow ") + attributes + "/></actors>\n" : std::string()) +
        "<o:staticlayout left=\"0\" top=\"0\" width=\"200\" height=\"100\">\n"
        "<o:togglebutton id=\"hold\" role=\"toasterholder\" enabledoffimg=\"header_off\" enabledonimg=\"header_on\" left=\"4\" top=\"4\" width=\"80\" height=\"20\"/>\n"
        "</o:staticlayout>\n</o:window>\n</layoutdefinition>\n",
        "toast");
    // Only a plain handle, which can outlive its window; Closed and Record therefore ask IsWindow.
    if (const auto native = FaceOf<INativeWindow>(window_.Get()); native.IsSet()) hwnd_ = native->GetWindow();
    return window_;
  }
  RECT Rect() const {
    RECT rect{};
    GetWindowRect(hwnd_, &rect);
    return rect;
  }
  // A window that is not shown yet also counts as closed, so tests wait for FullyOpen before they
  // wait for this.
  bool Closed() const { return !IsWindow(hwnd_) || !IsWindowVisible(hwnd_); }
  // The height alone is enough, because the windows built here open only up or down.
  bool FullyOpen() const { return IsWindowVisible(hwnd_) && Rect().bottom - Rect().top == 100; }
  // Every window rectangle the toaster showed while pumping, one per change.
  template <class Until>
  std::vector<RECT> Record(DWORD milliseconds, Until until) {
    std::vector<RECT> seen;
    PumpMessagesUntil(
        [&] {
          // The rectangle is noted before until() is asked, so the one that ends the wait is in
          // the list. Once the window is destroyed nothing more is added, and the last entry is
          // its final rectangle.
          if (IsWindow(hwnd_)) {
            const RECT now = Rect();
            if (seen.empty() || !EqualRect(&seen.back(), &now)) seen.push_back(now);
          }
          return until();
        },
        milliseconds);
    return seen;
  }
  static RECT WorkArea() {
    RECT area{};
    // The primary monitor without the taskbar, in screen coordinates like those of GetWindowRect.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
  }

  InterfacePtr<IUnknown> window_;
  HWND hwnd_ = nullptr;
};

TEST_F(ToasterTest, ByDefaultGrowsUpwardAtTheBottomRightInSixStepsAndStaysOpen) {
  ASSERT_TRUE(Open("").IsSet()) << Reports();
  // Built hidden, then shown by the toaster.
  const auto seen = Record(3000, [this] { return FullyOpen(); });
  // Record also returns when its time runs out, so the state is checked again here.
  ASSERT_TRUE(FullyOpen());
  const RECT area = WorkArea();
  const RECT last = Rect();
  EXPECT_EQ(last.right, area.right);
  EXPECT_EQ(last.bottom, area.bottom);
  // Steps of 16 pixels: 0, 16, 32, 48, 64, then 100, the bottom edge still.
  std::vector<long> heights;
  for (const RECT& rect : seen) {
    EXPECT_EQ(rect.bottom, area.bottom);
    heights.push_back(rect.bottom - rect.top);
  }
  EXPECT_EQ(heights, (std::vector<long>{0, 16, 32, 48, 64, 100}));
  // The auto-close delay is ten seconds: still open well after the last step.
  PumpFor(400);
  EXPECT_TRUE(FullyOpen());
  EXPECT_EQ(Rect().top, area.bottom - 100);
}

// At the top left the toaster grows down from the top edge unless told
// otherwise; a transition it does not know keeps "up", which grows it up to
// the top edge from its height below it.
TEST_F(ToasterTest, AtTheTopLeftGrowsDownwardUnlessItsTransitionSaysOtherwise) {
  // "down" tells which edge must hold still: the top at the top of the work area, or else the
  // bottom 100 pixels below it.
  const struct {
    const char* transition;  // the attribute, or none
    bool down;
  } cases[] = {{nullptr, true}, {"Down", true}, {"sideways", false}, {"up", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transition ? c.transition : "(none)");
    const std::string transition = c.transition ? std::string(" opentransition=\"") + c.transition + "\"" : "";
    ASSERT_TRUE(
        Open((R"(openlocation="TopLeft" numopensteps="4" openstepinterval="5" leftrightscreenoffset="7")" + transition)
                 .c_str())
            .IsSet());
    const auto seen = Record(3000, [this] { return FullyOpen(); });
    ASSERT_TRUE(FullyOpen());
    const RECT area = WorkArea();
    ASSERT_GE(seen.size(), 2u);
    for (const RECT& rect : seen) {
      EXPECT_EQ(c.down ? rect.top : rect.bottom, c.down ? area.top : area.top + 100);
      EXPECT_EQ(rect.left, area.left + 7);
    }
    // Four steps give the heights 0, 25, 50 and 100. It is enough that the second rectangle seen
    // is not yet the full one.
    EXPECT_LT(seen[1].bottom - seen[1].top, 100);
  }
}

TEST_F(ToasterTest, OpensStaysForTheDelaySlidesOutAndCloses) {
  ASSERT_TRUE(Open(R"(numopensteps="3" openstepinterval="5" autoclosedelay="0")").IsSet());
  ASSERT_TRUE(PumpMessagesUntil([this] { return FullyOpen(); }, 3000));
  const auto seen = Record(3000, [this] { return Closed(); });
  EXPECT_TRUE(Closed());
  // The slide-out replays the steps backwards: 33 pixels before 0.
  std::vector<long> heights;
  for (const RECT& rect : seen) heights.push_back(rect.bottom - rect.top);
  // Only the end of the list is compared, as its start depends on how far the toaster was when
  // recording began.
  ASSERT_GE(heights.size(), 2u);
  EXPECT_EQ(heights[heights.size() - 2], 33);
  EXPECT_EQ(heights.back(), 0);
}

TEST_F(ToasterTest, TheHolderKeepsItOpenUntilItIsTurnedOff) {
  ASSERT_TRUE(Open(R"(numopensteps="2" openstepinterval="5" autoclosedelay="0")").IsSet());
  const auto holder = Find<IToggleStateFull>(window_.Get(), "hold");
  ASSERT_TRUE(holder.IsSet()) << Reports();
  ASSERT_TRUE(PumpMessagesUntil([this] { return FullyOpen(); }, 3000));
  // With a delay of 0 the toaster would close at once, so the holder is turned on before any more
  // messages are pumped.
  ASSERT_EQ(holder->ChangeState(1), S_OK);
  PumpFor(300);
  EXPECT_TRUE(FullyOpen());
  ASSERT_EQ(holder->ChangeState(0), S_OK);
  EXPECT_TRUE(PumpMessagesUntil([this] { return Closed(); }, 3000));
}

TEST_F(ToasterTest, ACloseRequestWhileOpenSlidesOutFirst) {
  ASSERT_TRUE(Open(R"(numopensteps="4" openstepinterval="5")").IsSet());
  ASSERT_TRUE(PumpMessagesUntil([this] { return FullyOpen(); }, 3000));
  const auto window = FaceOf<IWindow>(window_.Get());
  // Starts as TRUE, so the FALSE below must come from QueryClose.
  BOOL allow = TRUE;
  ASSERT_EQ(window->QueryClose(&allow), S_OK);
  EXPECT_FALSE(allow);
  EXPECT_TRUE(FullyOpen());
  // The wait of three seconds is shorter than the default delay of ten, so the slide-out seen here
  // comes from the request and not from the auto-close.
  const auto seen = Record(3000, [this] { return Closed(); });
  EXPECT_TRUE(Closed());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().bottom - seen.back().top, 0);
}

TEST_F(ToasterTest, ASecondAttachFailsAndKeepsTheFirstWindow) {
  // This window has no toaster of its own; the test makes one and attaches it by hand, giving it
  // its site first.
  ASSERT_TRUE(Open(nullptr).IsSet());
  auto toaster = testsupport::MakeFake<ToasterWindow>();
  ASSERT_EQ(FaceOf<ISiteInit>(toaster)->SetSite(Site()), S_OK);
  testsupport::InlineXml own(R"(<toasterwindow numopensteps="0" openstepinterval="5"/>)");
  const auto actor = FaceOf<IActor>(toaster);
  // The refused null window does not count as an attachment, so the next call still succeeds.
  EXPECT_EQ(actor->ListenTo(nullptr, own.Get()), E_INVALIDARG);
  ASSERT_EQ(actor->ListenTo(window_.Get(), own.Get()), S_OK);
  EXPECT_EQ(actor->ListenTo(window_.Get(), own.Get()), E_FAIL);
  // "numopensteps" 0 opens in one step of the full size.
  ASSERT_EQ(toaster->Steps().size(), 1u);
  EXPECT_EQ(toaster->Steps()[0].size.cy, 100);
  // The failed second attach has not disturbed the opening that the first one began.
  EXPECT_TRUE(PumpMessagesUntil([&] { return toaster->CurrentPhase() == ToasterWindow::kOpen; }, 3000));
  EXPECT_EQ(actor->StopListening(window_.Get()), S_OK);
}

}  // namespace
