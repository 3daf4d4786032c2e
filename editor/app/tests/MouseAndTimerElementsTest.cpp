#include <gtest/gtest.h>

#include <vector>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "PumpedInput.h"
#include "app/MouseElements.h"
#include "app/Propagation.h"
#include "app/TimerElement.h"
#include "qvgui/QVControls.h"

namespace {

// A fixed list of rectangles.
class RectList : public CListValue<RECT> {
 public:
  explicit RectList(std::vector<RECT> rects) : rects_(std::move(rects)) {}
  int GetCount() const override { return static_cast<int>(rects_.size()); }
  HRESULT GetItem(int index, RECT* item) const override {
    if (index < 0 || index >= GetCount()) return E_INVALIDARG;
    *item = rects_[index];
    return S_OK;
  }

 private:
  std::vector<RECT> rects_;
};

class MouseElementsTest : public ShownDialogTest<IDD_APP_CONTROLS> {
 protected:
  void SetUp() override {
    ShownDialogTest::SetUp();
    ASSERT_TRUE(area.AttachWindowItem(IDC_TEST_AREA, &dialog));
  }
  void Mouse(UINT message, int x, int y, WPARAM keys = 0) {
    SendMessageA(area.GetHWND(), message, keys, MAKELPARAM(x, y));
  }

  CQVControl area;
};

TEST_F(MouseElementsTest, HotSpotsFirstWinsAndEdgesLieOutside) {
  RectList rects({{0, 0, 20, 20}, {10, 10, 30, 30}});
  CHotSpotElement spots;
  spots.spots.PointAt(&rects);
  spots.Attach(&area);
  struct Case {
    int x, y, index;
  };
  const Case cases[] = {{5, 5, 0}, {15, 15, 0}, {20, 15, 1}, {15, 20, 1}, {29, 29, 1}, {30, 10, -1}, {10, 30, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(spots.HitTest(c.x, c.y), c.index) << c.x << "," << c.y;
    Mouse(WM_MOUSEMOVE, c.x, c.y);
    EXPECT_EQ(spots.HoverIndex().GetValue(), c.index);
  }
}

TEST_F(MouseElementsTest, AMissSetsNoneUnlessIgnoredAndReleaseClearsWhenAsked) {
  RectList rects({{0, 0, 20, 20}});
  CHotSpotElement spots;
  spots.spots.PointAt(&rects);
  spots.Attach(&area);
  Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(spots.PressedIndex().GetValue(), 0);
  spots.SetIgnoreMisses(true);
  Mouse(WM_LBUTTONDOWN, 50, 5, MK_LBUTTON);
  EXPECT_EQ(spots.PressedIndex().GetValue(), 0);
  spots.SetIgnoreMisses(false);
  Mouse(WM_LBUTTONDOWN, 50, 5, MK_LBUTTON);
  EXPECT_EQ(spots.PressedIndex().GetValue(), -1);
  spots.SetClearOnRelease(true);
  Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  EXPECT_EQ(spots.PressedIndex().GetValue(), 0);
  Mouse(WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(spots.PressedIndex().GetValue(), -1);
}

TEST_F(MouseElementsTest, ADragCapturesIgnoresASecondPressAndEndsOnTheWindowEnding) {
  CDragElement drag;
  drag.Attach(&area);
  Mouse(WM_LBUTTONDOWN, 4, 5, MK_LBUTTON);
  EXPECT_TRUE(drag.Pressed().GetValue());
  EXPECT_TRUE(area.HasCapture());
  Mouse(WM_MOUSEMOVE, 40, 8, MK_LBUTTON);
  Mouse(WM_LBUTTONDOWN, 60, 9, MK_LBUTTON);
  EXPECT_EQ(drag.Point().GetValue().x, 40);
  Mouse(WM_LBUTTONUP, 70, 10);
  EXPECT_FALSE(drag.Pressed().GetValue());
  EXPECT_EQ(drag.Point().GetValue().x, 70);
  EXPECT_FALSE(area.HasCapture());

  Mouse(WM_LBUTTONDOWN, 12, 5, MK_LBUTTON);
  CQVEvent ending{kQVWindowEvent, kWindowEnding};
  area.NotifyObservers(ending);
  EXPECT_FALSE(drag.Pressed().GetValue());
  EXPECT_FALSE(area.HasCapture());
  Mouse(WM_MOUSEMOVE, 90, 5);
  EXPECT_EQ(drag.Point().GetValue().x, 12);
}

// Runs the message loop until `done`, however late a loaded machine
// delivers the timer's ticks: a timer that never ticks meets the program's
// time limit.
template <typename Done>
void PumpUntil(Done done) {
  for (;;) {
    DrainMessages();
    if (done()) return;
    Sleep(5);
  }
}

// Points the timer at `running` and asks it for a tick every `interval` ms.
void StartTimer(CTimerElement& timer, CBooleanHolder& running, int interval) {
  timer.running.PointAt(&running);
  timer.SetTimer(interval, 0);
  Settle();
}

TEST(TimerElementTest, IntervalMinusOneNeverStarts) {
  CBooleanHolder running(true);
  CTimerElement timer;
  timer.running.PointAt(&running);
  Settle();
  EXPECT_FALSE(timer.HasTimer());
}

TEST(TimerElementTest, ElapsedCountsFromCreationAndRunningAgainStartsANewTimer) {
  CBooleanHolder running(true);
  CTimerElement timer;
  StartTimer(timer, running, 20);
  ASSERT_TRUE(timer.HasTimer());
  // Several ticks: each reports the whole time since the start.
  PumpUntil([&] { return timer.Elapsed().GetValue() >= 60; });

  running.SetValue(false);
  Settle();
  EXPECT_FALSE(timer.HasTimer());
  const int stopped = timer.Elapsed().GetValue();
  {
    // A timer of three times the period, started after the stop, ticks only
    // after the stopped one would have ticked.
    CBooleanHolder laterRunning(true);
    CTimerElement later;
    StartTimer(later, laterRunning, 60);
    ASSERT_TRUE(later.HasTimer());
    PumpUntil([&] { return later.Elapsed().GetValue() > 0; });
  }
  EXPECT_EQ(timer.Elapsed().GetValue(), stopped);

  // Running again counts from the new start: no more than has passed since
  // then, however late a loaded machine delivers the first tick, where the
  // stopped timer's count from its own start had reached `stopped` already.
  const DWORD restarted = GetTickCount();
  running.SetValue(true);
  Settle();
  ASSERT_TRUE(timer.HasTimer());
  DWORD sinceRestart = 0;
  PumpUntil([&] {
    sinceRestart = GetTickCount() - restarted;
    return timer.Elapsed().GetValue() != stopped;
  });
  EXPECT_LE(timer.Elapsed().GetValue(), static_cast<int>(sinceRestart));
}

}  // namespace
