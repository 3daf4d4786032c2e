/*
 * Drives the hub with real mouse messages sent to a dialog control, then reads the value holders
 * it was given to see which item was pressed and which points it received. The fixture wires
 * control, items and hub together before each test. A separate test needs no window and checks how
 * adding items fails.
 */
#include <gtest/gtest.h>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "app/PointerHub.h"
#include "qvgui/QVControls.h"

namespace {

// Two overlapping items on the test dialog's area: the first added wins
// where they overlap.
class PointerHubTest : public ShownDialogTest<IDD_APP_CONTROLS> {
 protected:
  void SetUp() override {
    ShownDialogTest::SetUp();
    ASSERT_TRUE(area.AttachWindowItem(IDC_TEST_AREA, &dialog));
    ASSERT_EQ(hub.Init(), S_OK);
    ASSERT_EQ(hub.AddItem(&pressed[0], &points[0], &rects[0], nullptr), S_OK);
    ASSERT_EQ(hub.AddItem(&pressed[1], &points[1], &rects[1], nullptr), S_OK);
    hub.AttachWindow(&area);
  }
  void Mouse(UINT message, int x, int y) {
    // SendMessageA returns only after the window has handled the message, so expectations can read
    // the holders at once. Moves carry no button flag, even during a press.
    SendMessageA(area.GetHWND(), message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }

  CQVControl area;
  CRectHolder rects[2] = {CRectHolder(RECT{0, 0, 20, 20}), CRectHolder(RECT{10, 10, 40, 40})};
  CBooleanHolder pressed[2];
  CPointHolder points[2];
  // Declared last, so it is destroyed before the control and the holders whose addresses it was
  // given.
  PointerHub hub;
};

TEST_F(PointerHubTest, ThePressedItemHearsThePointUntilTheReleaseAndAMissPressesNothing) {
  EXPECT_EQ(hub.CurrentItem()->GetValue(), -1);
  Mouse(WM_LBUTTONDOWN, 15, 15);
  EXPECT_EQ(hub.CurrentItem()->GetValue(), 0);
  EXPECT_TRUE(pressed[0].GetValue());
  EXPECT_EQ(points[0].GetValue().x, 15);
  // (30, 35) is outside the first rectangle but inside the second, whose point must still stay at
  // 0.
  Mouse(WM_MOUSEMOVE, 30, 35);
  EXPECT_EQ(points[0].GetValue().y, 35) << "outside its rectangle, the pressed item still hears";
  EXPECT_EQ(points[1].GetValue().x, 0);
  Mouse(WM_LBUTTONUP, 32, 36);
  EXPECT_FALSE(pressed[0].GetValue());
  EXPECT_EQ(points[0].GetValue().x, 32);
  EXPECT_EQ(hub.CurrentItem()->GetValue(), 0) << "the last pressed item stays current";

  Mouse(WM_LBUTTONDOWN, 30, 30);
  EXPECT_EQ(hub.CurrentItem()->GetValue(), 1);
  EXPECT_TRUE(pressed[1].GetValue());
  EXPECT_FALSE(pressed[0].GetValue());
  Mouse(WM_LBUTTONUP, 30, 30);

  Mouse(WM_LBUTTONDOWN, 60, 5);
  EXPECT_EQ(hub.CurrentItem()->GetValue(), -1);
  EXPECT_FALSE(pressed[0].GetValue() || pressed[1].GetValue());
  // This point is inside both rectangles, yet x stays 32 and 30 from the two earlier releases.
  Mouse(WM_MOUSEMOVE, 15, 15);
  Mouse(WM_LBUTTONUP, 15, 15);
  EXPECT_EQ(points[0].GetValue().x, 32) << "without a current item the points are dropped";
  EXPECT_EQ(points[1].GetValue().x, 30);
}

TEST(PointerHubSetupTest, ItemsNeedAnInitialisedHubAndTheirParts) {
  PointerHub hub;
  CBooleanHolder pressed;
  CPointHolder point;
  CRectHolder rect;
  EXPECT_EQ(hub.AddItem(&pressed, &point, &rect, nullptr), E_UNEXPECTED);
  ASSERT_EQ(hub.Init(), S_OK);
  EXPECT_EQ(hub.AddItem(nullptr, &point, &rect, nullptr), E_POINTER);
  EXPECT_EQ(hub.AddItem(&pressed, &point, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(hub.AddZonedItem(&pressed, &point, nullptr, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(hub.AddItem(&pressed, &point, &rect, nullptr), S_OK);
  // The four refused calls added nothing to the count.
  EXPECT_EQ(hub.GetItemCount(), 1);
}

}  // namespace
