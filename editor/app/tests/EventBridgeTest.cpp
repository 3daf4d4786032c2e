/*
 * Drives an edit control in a real dialog to check both directions between a control and its
 * element. Notifications sent to the dialog reach the element inside a propagation batch unless
 * events are suppressed, and bound holders write enabled state, visibility and bounds to the
 * control on attaching or when a batch ends. The recording element keeps what it hears, so a write
 * that comes back as an event shows up.
 */
#include <gtest/gtest.h>

#include "AppTestIds.h"
#include "GuiTestSupport.h"
#include "app/Propagation.h"
#include "app/WindowElement.h"
#include "qvgui/QVControls.h"

namespace {

// Records what reaches it, and writes a text to its control the way every
// element that writes to its control does.
class RecordingElement : public CWindowElement {
 public:
  void OnControlEvent(CQVEvent& event) override {
    heard.push_back(event);
    // Taken during the call, since the depth is back at zero once the event is handled; each entry
    // belongs to the event at the same index in heard.
    batchDepths.push_back(PropagationBatchDepth());
  }
  UINT EventTypes() const override { return kQVWindowEvent | kQVControlEvent; }
  void WriteText(const char* text) {
    // An edit sends EN_CHANGE while its text is being set, so without the suppression the element
    // would hear its own write.
    BeginSuppressEvents();
    GetControl()->SetText(text);
    EndSuppressEvents();
  }
  std::vector<CQVEvent> heard;
  std::vector<int> batchDepths;
};

class EventBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGuiLibrary();
    ASSERT_TRUE(dialog.DoModeless());
    ASSERT_TRUE(edit.AttachWindowItem(IDC_TEST_EDIT1, &dialog));
    DrainMessages();
  }
  void SendEditNotification(WORD code) {
    // Laid out as a real control's notification: id in the low word, code in the high word,
    // control handle in lParam. Being sent, not posted, it is handled before the call returns.
    SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDC_TEST_EDIT1, code),
                 reinterpret_cast<LPARAM>(edit.GetHWND()));
  }

  CQVDialog dialog{IDD_APP_TEST, nullptr};
  CQVControl edit;
};

TEST_F(EventBridgeTest, EventsArriveInsideABatchUnlessSuppressed) {
  RecordingElement element;
  element.Attach(&edit);
  SendEditNotification(EN_CHANGE);
  ASSERT_EQ(element.heard.size(), 1u);
  EXPECT_EQ(element.batchDepths[0], 1);
  EXPECT_EQ(PropagationBatchDepth(), 0);

  // The element's own write changes the edit, which notifies at once.
  element.WriteText("written");
  BeginSuppressEvents();
  SendEditNotification(EN_CHANGE);
  EndSuppressEvents();
  EXPECT_EQ(element.heard.size(), 1u);
  EXPECT_EQ(EventSuppressionCount, 0);
}

TEST_F(EventBridgeTest, OtherWindowCodesReachOnControlEvent) {
  RecordingElement element;
  element.Attach(&edit);
  SendEditNotification(EN_SETFOCUS);
  SendEditNotification(EN_KILLFOCUS);
  ASSERT_EQ(element.heard.size(), 2u);
  EXPECT_EQ(element.heard[0].code, UINT(kQVFocusGained));
  EXPECT_EQ(element.heard[1].code, UINT(kQVFocusLost));
}

TEST_F(EventBridgeTest, AnEmptyBoundsLeavesTheControlButEnabledAndVisibleApply) {
  RecordingElement element;
  CBooleanHolder enabled(false), visible(false);
  // Left and right are both 30, so the width is 0 and the rectangle is empty although it is 50
  // high.
  CRectHolder bounds(RECT{30, 40, 30, 90});
  element.BindEnabled(&enabled);
  element.BindVisible(&visible);
  element.BindBounds(&bounds);
  const POINT before = edit.GetPosition();
  element.Attach(&edit);
  EXPECT_FALSE(edit.IsEnabled());
  EXPECT_FALSE(edit.IsVisible());
  EXPECT_EQ(edit.GetPosition().x, before.x);
  EXPECT_EQ(edit.GetPosition().y, before.y);

  // A propagation writes only what changed.
  BeginPropagationBatch();
  enabled.SetValue(true);
  // Now 130 - 30 = 100 wide and 20 high, so the bounds apply; visible is not set and the control
  // stays hidden.
  bounds.SetValue(RECT{30, 40, 130, 60});
  EndPropagationBatch();
  EXPECT_TRUE(edit.IsEnabled());
  EXPECT_FALSE(edit.IsVisible());
  EXPECT_EQ(edit.GetPosition().x, 30);
  EXPECT_EQ(edit.GetSize().cx, 100);
  EXPECT_TRUE(element.heard.empty()) << "its own writes must not come back";
}

TEST_F(EventBridgeTest, TheReadyEventReadsTheControlRectangle) {
  RecordingElement element;
  element.Attach(&edit);
  edit.MoveAndSize(POINT{11, 12}, SIZE{50, 20});
  CQVEvent ready;
  ready.type = kQVWindowEvent;
  ready.code = kWindowReady;
  edit.NotifyObservers(ready);
  // Position plus size: 11 + 50 = 61 and 12 + 20 = 32.
  const RECT r = element.ControlRect().GetValue();
  EXPECT_EQ(r.left, 11);
  EXPECT_EQ(r.top, 12);
  EXPECT_EQ(r.right, 61);
  EXPECT_EQ(r.bottom, 32);
}

TEST_F(EventBridgeTest, AnElementOnAMissingItemDoesNothing) {
  CQVControl missing;
  EXPECT_FALSE(missing.AttachWindowItem(IDC_TEST_MISSING, &dialog));
  RecordingElement element;
  CBooleanHolder enabled(false);
  // The condition is false, so a write that landed on the edit instead would show in the last
  // check.
  element.BindEnabled(&enabled);
  element.Attach(&missing);
  element.Update(0);
  element.ReadControlRect(&missing);
  const RECT r = element.ControlRect().GetValue();
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_TRUE(element.heard.empty());
  EXPECT_TRUE(edit.IsEnabled());
}

}  // namespace
