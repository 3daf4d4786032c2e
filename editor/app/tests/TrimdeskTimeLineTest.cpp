#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "PumpedInput.h"
#include "app/TimeElements.h"

namespace {
using app_test::InBatch;

// What the preview engine reports after a seek, while the test listens in
// place of the application.
struct SeekRecorder final : IPreviewListener {
  void OnPreviewPosition(ULONG milliseconds) override { positions.push_back(milliseconds); }
  void OnPreviewVideoSize(LONG, LONG, const SIZE*) override {}
  void OnPreviewStopped() override {}
  std::vector<ULONG> positions;
};

// The running editor with a one-minute clip open, driven on its time line
// with the real pointer. Times become pixels over the view's width less 50.
class TimeLineTest : public app_test::RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    ASSERT_EQ(Open(app_test::MakeClip("timeline.kv", 60000)), S_OK);
    DrainMessages();
    RECT client{};
    GetClientRect(View(), &client);
    width_ = client.right;
    duration_ = Values().duration.GetValue();
    ASSERT_GT(width_, 100);
    ASSERT_GT(duration_, 0);
  }
  // The application hears its preview again, whatever a test did.
  void TearDown() override { app_->GetPreviewer()->SetListener(app_); }

  static HWND View() { return app_->GetControls()->TimeLine().GetHWND(); }
  static HWND Item(int id) { return GetDlgItem(Dialog()->GetHWND(), id); }
  double Scale() const { return (width_ - 50) * Values().viewScale.GetValue() / duration_; }
  // Where a time lies in the view, and the time under a pixel.
  int X(int time) const {
    return static_cast<int>(std::floor((time - Values().viewOrigin.GetValue()) * Scale() + 0.5));
  }
  int Time(int x) const { return static_cast<int>(x / Scale() + Values().viewOrigin.GetValue()); }
  static CQVColor Shown(int x, int y) {
    DrainMessages();
    CQVClientDC dc(app_->GetControls()->TimeLine());
    return CQVColor(GetPixel(dc.GetHandle(), x, y));
  }
  static std::string Text(int id) {
    char text[64] = {};
    GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }
  // The time as the time boxes show it.
  std::string AsText(int time) const {
    CIntegerHolder value(time), reference(duration_);
    CTimeTextElement text;
    text.time.PointAt(&value);
    text.reference.PointAt(&reference);
    return text.GetValue().c_str();
  }

  int width_ = 0;
  int duration_ = 0;
};

// Below the scroll band only the background and the position line show.
constexpr int kLineProbeY = 60;
const CQVColor kPositionRed(255, 0, 0);

TEST_F(TimeLineTest, ThePositionLineFollowsThePosition) {
  EXPECT_EQ(Shown(X(0), kLineProbeY), kPositionRed);
  for (int time : {duration_ / 2, duration_}) {
    InBatch([&] { Values().position.SetValue(time); });
    EXPECT_EQ(Shown(X(time), kLineProbeY), kPositionRed) << time;
    EXPECT_NE(Shown(X(0), kLineProbeY), kPositionRed) << time;
  }
  // Closed, the view shows nothing of the clip and nothing zooms.
  InBatch([] {
    app_->CloseDocument();
    app_->NewDocument();
  });
  EXPECT_NE(Shown(X(0), kLineProbeY), kPositionRed);
  EXPECT_EQ(Shown(width_ / 2, 20), CQVColor(251, 251, 235));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_ZOOM_IN)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_ZOOM_OUT)));
}

TEST_F(TimeLineTest, PlusAndMinusClickedZoomAndHandTheFocusOver) {
  InBatch([&] { Values().position.SetValue(duration_ / 2); });
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_ZOOM_OUT)));
  ClickWindow(Item(IDC_ZOOM_IN));
  EXPECT_DOUBLE_EQ(Values().viewScale.GetValue(), 1.5);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_ZOOM_OUT)));
  EXPECT_EQ(Shown(X(duration_ / 2), kLineProbeY), kPositionRed) << "the line moved with the zoom";
  ClickWindow(Item(IDC_ZOOM_OUT));
  EXPECT_DOUBLE_EQ(Values().viewScale.GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(Values().viewOrigin.GetValue(), 0.0);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_ZOOM_OUT)));
  EXPECT_EQ(GetFocus(), Item(IDC_ZOOM_IN)) << "the disabled button gave the focus to the other";
}

TEST_F(TimeLineTest, DraggingAGripMovesItsMarkAndItsTimeBoxAndStopsAtTheOtherMark) {
  InBatch([&] {
    Values().markIn.SetValue(duration_ / 4);
    Values().markOut.SetValue(duration_ / 2);
  });
  const int grip = X(duration_ / 4);
  DragWindow(View(), POINT{grip, 7}, POINT{grip + 60, 7});
  // The system's pointer may land a pixel off.
  const double pixel = 1 / Scale();
  EXPECT_NEAR(Values().markIn.GetValue(), duration_ / 4 + 60 * pixel, 1.5 * pixel);
  EXPECT_EQ(Text(IDC_MARK_IN_TIME), AsText(Values().markIn.GetValue()));
  EXPECT_EQ(Values().markOut.GetValue(), duration_ / 2);

  DragWindow(View(), POINT{X(Values().markIn.GetValue()), 7}, POINT{width_ - 10, 7});
  EXPECT_EQ(Values().markIn.GetValue(), duration_ / 2) << "stopped at mark-out";
  EXPECT_EQ(Text(IDC_MARK_IN_TIME), Text(IDC_MARK_OUT_TIME));
  EXPECT_TRUE(Values().modified.GetValue());
}

TEST_F(TimeLineTest, ADragOnTheRulerMovesThePositionAndSeeksOnceAtTheEnd) {
  SeekRecorder seeks;
  app_->GetPreviewer()->SetListener(&seeks);
  DragWindow(View(), POINT{X(duration_ / 4), 25}, POINT{width_ - 10, 25});
  app_->GetPreviewer()->SetListener(app_);
  EXPECT_EQ(Values().position.GetValue(), duration_) << "past the end: the duration";
  EXPECT_EQ(Text(IDC_POSITION), AsText(duration_));
  // The engine reports each seek's time more than once; a seek during the
  // drag would report the times passed on the way.
  ASSERT_FALSE(seeks.positions.empty()) << "the release seeks";
  for (ULONG reported : seeks.positions) EXPECT_NEAR(static_cast<double>(reported), duration_, 1000.0);
  EXPECT_EQ(Shown(X(duration_), kLineProbeY), kPositionRed);
}

TEST_F(TimeLineTest, TheScrollBarsButtonsMoveTheZoomedView) {
  ClickWindow(Item(IDC_ZOOM_IN));
  ClickWindow(Item(IDC_ZOOM_IN));
  const double origin = Values().viewOrigin.GetValue();
  // The right arrow at the scroll band's right end steps 100 ms.
  ClickWindow(View(), 405, 46);
  EXPECT_DOUBLE_EQ(Values().viewOrigin.GetValue(), origin + 100);
  ClickWindow(View(), 10, 46);
  EXPECT_DOUBLE_EQ(Values().viewOrigin.GetValue(), origin);
}

}  // namespace
