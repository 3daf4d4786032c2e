/*
 * Builds the time line's network over a small test dialog and checks how mouse input, button
 * clicks and changed values move the marks, the position, the zoom and the view's origin. SetUp
 * attaches the controls and fills the values; Build then creates the network and announces that
 * the window is ready, after which a test sends input and reads back values, recorded seeks, the
 * cursor or pixels. Settle lets changed values spread through the network, and DrainMessages lets
 * the window repaint, so a test that changes a value directly settles before it sends input.
 */
#include <gtest/gtest.h>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "HeldViewValues.h"
#include "PumpedInput.h"
#include "app/EventBridge.h"
#include "app/ViewNetwork.h"
#include "qvgui/QVControls.h"
#include "qvgui/QVCursor.h"

namespace {

// Less a margin of 50 pixels this leaves 400 for the document, so its 60000 ms come to 150 ms a
// pixel. The pixel positions and expected times in the tests follow from these two constants.
constexpr int kViewWidth = 450;
constexpr int kDuration = 60000;

// System cursors are shared, so loading one again gives the same handle; it can be compared
// directly and must not be destroyed.
HCURSOR ResizeCursor() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE)); }

// The application's values as the network sees them, over the test dialog's
// view area (450 pixels wide) and zoom buttons. A 60-second document is open
// with the marks at 10 and 40 seconds: on screen 150 ms to the pixel, the
// grips at x 67 and 266.
class ViewNetworkTest : public ShownDialogTest<IDD_VIEW_TEST>, protected HeldViewValues {
 protected:
  void SetUp() override {
    ShownDialogTest::SetUp();
    ASSERT_TRUE(view.AttachWindowItem(IDC_VIEW_AREA, &dialog));
    ASSERT_TRUE(zoomIn.AttachWindowItem(IDC_VIEW_ZOOM_IN, &dialog));
    ASSERT_TRUE(zoomOut.AttachWindowItem(IDC_VIEW_ZOOM_OUT, &dialog));
    // Fixes the size in pixels, since a size from the dialog template depends on the dialog's
    // font.
    view.MoveAndSize(POINT{0, 0}, SIZE{kViewWidth, 60});
    markIn.SetValue(10000);
    markOut.SetValue(40000);
    duration.SetValue(kDuration);
    currentFile.SetValue("C:\\clip.kv");
    sources = Sources(owner, seeks, view, zoomIn, zoomOut);
  }
  // The cursor is kept in static state, so without this it would carry over into the next test.
  void TearDown() override { CQVSystemInfo::SetDefaultCursor(); }

  // The dialog base tells its controls they are ready once they exist.
  void Build() {
    // The network has to exist before the ready event is sent, or it would miss it.
    ASSERT_EQ(BuildViewNetwork(sources), S_OK);
    CQVEvent ready;
    ready.type = kQVWindowEvent;
    ready.code = kWindowReady;
    view.NotifyObservers(ready);
    DrainMessages();
  }
  void Mouse(UINT message, int x, int y) {
    // Moves carry no button flag, even within a drag, so a drag works only if the network
    // remembers the button press. The message is sent, so it has been handled when this returns.
    SendMessageA(view.GetHWND(), message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }
  void Drag(POINT from, POINT to) {
    Mouse(WM_LBUTTONDOWN, from.x, from.y);
    Mouse(WM_MOUSEMOVE, (from.x + to.x) / 2, from.y);
    Mouse(WM_MOUSEMOVE, to.x, to.y);
    Mouse(WM_LBUTTONUP, to.x, to.y);
  }
  CQVColor Shown(int x, int y) {
    DrainMessages();
    CQVClientDC dc(view);
    return CQVColor(GetPixel(dc.GetHandle(), x, y));
  }
  void Click(CQVButton& button) {
    CQVEvent click;
    // The click goes straight to the button's observers, without passing through its window.
    click.type = kQVControlEvent;
    click.code = kQVClicked;
    button.NotifyObservers(click);
    DrainMessages();
  }

  CQVControl view;
  CQVButton zoomIn, zoomOut;
  RecordingAction seeks;
  ViewNetworkSources sources;
  // Declared last, so destroyed first, while the controls, the action and the sources still exist.
  // The values sit in a base class and outlive it too.
  CDataflowElementList owner;
};

TEST_F(ViewNetworkTest, TimesBecomePixelsOverTheWidthLessTheMarginAndZoomStopsAtOneMillisecondAPixel) {
  ViewAreaParts parts;
  ASSERT_EQ(BuildViewAreaNetwork(sources, &parts), S_OK);
  ASSERT_NE(parts.transform, nullptr);
  CQVEvent ready;
  ready.type = kQVWindowEvent;
  ready.code = kWindowReady;
  view.NotifyObservers(ready);
  EXPECT_DOUBLE_EQ(parts.visibleSpan->GetValue(), 60000.0);
  EXPECT_NEAR(parts.transform->XToDevice(30000.0), 200.0, 1e-9);
  EXPECT_NEAR(parts.transform->XToDevice(60000.0), 400.0, 1e-9);
  EXPECT_EQ(parts.transform->PointToDevice(POINT{60000, 0}).x, 400);
  EXPECT_FALSE(parts.zoomOutEnabled->GetValue());

  CQVEvent click;
  // The bound of 20 makes a zoom that never reaches its limit fail the checks rather than loop
  // forever. The limit is 60000 / 450, about 133.3, which leaves 450 ms visible, as many as the
  // view has pixels.
  for (int i = 0; i < 20 && parts.zoomInEnabled->GetValue(); ++i) parts.zoomIn->OnRouterEvent(click);
  EXPECT_NEAR(viewScale.GetValue(), 60000.0 / 450.0, 1e-9);
  EXPECT_FALSE(parts.zoomInEnabled->GetValue());
  EXPECT_TRUE(parts.zoomOutEnabled->GetValue());
  EXPECT_NEAR(parts.visibleSpan->GetValue(), 450.0, 1e-9);

  ViewAreaParts failed;
  // Starts with a leftover pointer, so that finding null afterwards proves the failed call cleared
  // it.
  failed.transform = parts.transform;
  ViewNetworkSources none;
  EXPECT_EQ(BuildViewAreaNetwork(none, &failed), E_POINTER);
  EXPECT_EQ(failed.transform, nullptr) << "the parts are cleared first";
}

TEST_F(ViewNetworkTest, GripsDraggedPastEachOtherStopAtTheOtherMark) {
  Build();
  struct Case {
    POINT from, to;
    int markIn, markOut;
  };
  // From the marks at 10 and 40 seconds, grips at x 67 and 266.
  const Case cases[] = {
      {{67, 7}, {127, 7}, 19000, 40000},   // 60 pixels of 150 ms
      {{67, 7}, {400, 7}, 40000, 40000},   // past mark-out: stops there
      {{266, 7}, {300, 7}, 10000, 45100},
      {{266, 7}, {449, 7}, 10000, 60000},  // past the end: the duration
      {{266, 7}, {0, 7}, 10000, 10000},    // mark-out dragged left stops at mark-in
  };
  // A drag adds its distance to the mark instead of taking the time under the pointer: 67 to 127
  // is 60 pixels, so 10000 + 9000 = 19000, while pixel 127 itself would be 19050. Likewise 266 to
  // 300 gives 40000 + 34 * 150 = 45100. The marks are reset and settled each round, so the grips
  // are back at 67 and 266 before the drag.
  for (const Case& c : cases) {
    markIn.SetValue(10000);
    markOut.SetValue(40000);
    Settle();
    Drag(c.from, c.to);
    EXPECT_EQ(markIn.GetValue(), c.markIn) << c.from.x << " to " << c.to.x;
    EXPECT_EQ(markOut.GetValue(), c.markOut) << c.from.x << " to " << c.to.x;
  }
  EXPECT_TRUE(seeks.calls.empty()) << "grips never seek";
  EXPECT_EQ(position.GetValue(), 0);
}

TEST_F(ViewNetworkTest, ADragOnTheRulerMovesThePositionAndSeeksOnceAtRelease) {
  Build();
  Mouse(WM_LBUTTONDOWN, 100, 25);
  // Unlike a grip, the ruler takes the time under the pointer: 100 * 150 = 15000. At x 440 that
  // would be 66000, which is cut to the duration.
  EXPECT_EQ(position.GetValue(), 15000);
  Mouse(WM_MOUSEMOVE, 300, 25);
  EXPECT_EQ(position.GetValue(), 45000);
  Mouse(WM_MOUSEMOVE, 440, 25);
  EXPECT_EQ(position.GetValue(), kDuration) << "past the end: the duration";
  EXPECT_TRUE(seeks.calls.empty()) << "no seek while dragging";
  Mouse(WM_LBUTTONUP, 440, 25);
  ASSERT_EQ(seeks.calls.size(), 1u);
  EXPECT_EQ(seeks.calls[0], kDuration);
  EXPECT_EQ(Shown(400, 30), CQVColor(255, 0, 0)) << "the position line at the end";

  // While playing the ruler is dead, but the grips still move.
  playState.SetValue(2);
  Settle();
  Drag(POINT{100, 25}, POINT{200, 25});
  EXPECT_EQ(position.GetValue(), kDuration);
  EXPECT_EQ(seeks.calls.size(), 1u);
  Drag(POINT{67, 7}, POINT{87, 7});
  EXPECT_EQ(markIn.GetValue(), 13000);
}

TEST_F(ViewNetworkTest, TheGripCursorShowsOverAGripAndHoldsDuringADrag) {
  Build();
  Mouse(WM_MOUSEMOVE, 67, 7);
  Settle();
  EXPECT_EQ(CQVSystemInfo::GetSetCursor(), ResizeCursor());
  Mouse(WM_MOUSEMOVE, 150, 7);
  EXPECT_EQ(CQVSystemInfo::GetSetCursor(), nullptr) << "off the grip: the default";
  Mouse(WM_MOUSEMOVE, 266, 7);
  EXPECT_EQ(CQVSystemInfo::GetSetCursor(), ResizeCursor());
  Mouse(WM_LBUTTONDOWN, 266, 7);
  Mouse(WM_MOUSEMOVE, 200, 30);
  EXPECT_EQ(CQVSystemInfo::GetSetCursor(), ResizeCursor()) << "unchanged while dragging";
  Mouse(WM_LBUTTONUP, 200, 30);
  // The release is at y 30, below the row of the grips, so no grip is under the pointer although
  // mark-out was dragged to this x.
  EXPECT_EQ(CQVSystemInfo::GetSetCursor(), nullptr) << "after the drag, the place decides";
}

TEST_F(ViewNetworkTest, TheScrollBarMovesTheViewOriginOnceZoomedIn) {
  Build();
  Click(zoomIn);
  EXPECT_DOUBLE_EQ(viewScale.GetValue(), 1.5);
  EXPECT_TRUE(zoomOut.IsEnabled());
  // The end button, at the scroll band's right end.
  Mouse(WM_LBUTTONDOWN, 405, 46);
  Mouse(WM_LBUTTONUP, 405, 46);
  EXPECT_DOUBLE_EQ(viewOrigin.GetValue(), 100.0);
  // The track after the thumb: a page, the visible 40 seconds.
  Mouse(WM_LBUTTONDOWN, 380, 46);
  Mouse(WM_LBUTTONUP, 380, 46);
  // At a scale of 1.5 the view shows 60000 / 1.5 = 40000 ms. A page on from 100 would be 40100,
  // but the origin stops at 60000 - 40000 = 20000, where the end of the document meets the end of
  // the view.
  EXPECT_DOUBLE_EQ(viewOrigin.GetValue(), 20000.0) << "at most the duration less the visible span";
  EXPECT_EQ(position.GetValue(), 0) << "scrolling moves no time";
}

TEST_F(ViewNetworkTest, WithoutADocumentZoomIsDisabledAndTheBarShowsItsDisabledState) {
  Build();
  EXPECT_TRUE(zoomIn.IsEnabled());
  currentFile.SetValue(editor::CRefString(""));
  duration.SetValue(0);
  markIn.SetValue(0);
  markOut.SetValue(0);
  Settle();
  EXPECT_FALSE(zoomIn.IsEnabled());
  EXPECT_FALSE(zoomOut.IsEnabled());
  EXPECT_EQ(Shown(200, 47), CQVColor(228, 228, 224)) << "the skin's disabled track";
  EXPECT_EQ(Shown(200, 30), CQVColor(251, 251, 235)) << "no ruler: the background";
  // Nothing to drag and nothing divided by zero.
  Drag(POINT{100, 25}, POINT{300, 25});
  EXPECT_EQ(position.GetValue(), 0);
  Mouse(WM_LBUTTONDOWN, 405, 46);
  Mouse(WM_LBUTTONUP, 405, 46);
  EXPECT_DOUBLE_EQ(viewOrigin.GetValue(), 0.0);
}

TEST_F(ViewNetworkTest, RealPointerDragsMoveTheMarkInGrip) {
  Build();
  DragWindow(view.GetHWND(), POINT{67, 7}, POINT{107, 7});
  // The system's pointer may land a pixel off: 150 ms.
  EXPECT_NEAR(markIn.GetValue(), 16000, 150);
  // 16000 / 150 puts the mark at about x 107, so the pixel beside it still lies on the grip if the
  // pointer landed one off.
  EXPECT_EQ(Shown(106, 7), CQVColor(0, 0, 0)) << "the grip followed";
}

}  // namespace
