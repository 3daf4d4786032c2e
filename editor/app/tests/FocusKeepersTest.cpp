/*
 * Checks where the keyboard focus goes when the window holding it is disabled. A test sets a
 * boolean holder, Settle lets the change reach the enable element and the focus keeper, and the
 * focused window is then examined.
 */
#include <gtest/gtest.h>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "GuiTestSupport.h"
#include "app/EnableElement.h"
#include "app/FocusKeepers.h"
#include "app/Propagation.h"
#include "qvgui/QVControls.h"

namespace {

// A dialog with Go and two edits, each enabled by its own value, as the
// main window's networks wire them.
class FocusKeepersTest : public ShownDialogTest<IDD_APP_TEST> {
 protected:
  // The base SetUp comes first, as the controls are attached to its dialog.
  void SetUp() override {
    ShownDialogTest::SetUp();
    ASSERT_TRUE(go.AttachWindowItem(IDC_TEST_GO, &dialog));
    ASSERT_TRUE(first.AttachWindowItem(IDC_TEST_EDIT1, &dialog));
    ASSERT_TRUE(second.AttachWindowItem(IDC_TEST_EDIT2, &dialog));
    enable.AddWindow(&goEnabled, &go);
    enable.AddWindow(&firstEnabled, &first);
    enable.AddWindow(&secondEnabled, &second);
    Settle();
  }

  CQVButton go;
  CQVEdit first, second;
  CBooleanHolder goEnabled{true}, firstEnabled{true}, secondEnabled{true};
  // Declared last and so destroyed first, before the windows and holders whose addresses it was
  // given.
  CEnableElement enable;
};

TEST_F(FocusKeepersTest, AGroupHandsTheFocusToThePrimaryAndBack) {
  CFocusGroupElement group;
  group.SetPrimary(&second, &secondEnabled);
  group.AddMember(&go, &goEnabled);
  group.AddMember(&first, &firstEnabled);
  Settle();

  first.SetFocus();
  firstEnabled.SetValue(false);
  Settle();
  EXPECT_TRUE(second.HasFocus());

  firstEnabled.SetValue(true);
  Settle();
  // Enabling a member again does not pull the focus back; only disabling the primary does. It then
  // returns to `first`, which lost it, and not to `go`, the member added earlier.
  EXPECT_TRUE(second.HasFocus());
  secondEnabled.SetValue(false);
  Settle();
  EXPECT_TRUE(first.HasFocus());
}

TEST_F(FocusKeepersTest, AnUnfocusedWindowDisabledMovesNothing) {
  CFocusFallbackElement fallback;
  fallback.condition.PointAt(&goEnabled);
  fallback.SetWindows(&go, &second);
  Settle();
  first.SetFocus();
  goEnabled.SetValue(false);
  Settle();
  EXPECT_TRUE(first.HasFocus());

  goEnabled.SetValue(true);
  Settle();
  go.SetFocus();
  goEnabled.SetValue(false);
  Settle();
  EXPECT_TRUE(second.HasFocus());
}

TEST_F(FocusKeepersTest, NothingMovesWithoutAKeeper) {
  {
    // The block ends the keeper's life before the focus is lost.
    CFocusFallbackElement gone;
    gone.condition.PointAt(&secondEnabled);
    gone.SetWindows(&second, &first);
    Settle();
  }
  second.SetFocus();
  secondEnabled.SetValue(false);
  Settle();
  EXPECT_FALSE(first.HasFocus());
}

}  // namespace
