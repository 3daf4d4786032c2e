/*
 * Checks on a real dialog and menu that an enable element switches a control, a menu item and a
 * window with their boolean conditions. Adding a target already applies its condition; later
 * changes reach it when a propagation batch ends, which the tests force with Settle. The fixture
 * opens a new dialog with its own menu for each test.
 */
#include <gtest/gtest.h>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "GuiTestSupport.h"
#include "app/EnableElement.h"
#include "app/Propagation.h"
#include "qvgui/QVControls.h"
#include "qvgui/QVResources.h"

namespace {

class EnableElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGuiLibrary();
    ASSERT_TRUE(dialog.DoModeless());
    menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_APP_TEST));
    ASSERT_TRUE(SetMenu(dialog.GetHWND(), menu));
  }
  // The menu set on the dialog goes with its window, so it needs no DestroyMenu here.
  void TearDown() override { dialog.Destroy(); }
  bool MenuItemEnabled() const {
    // GetMenuState gives -1 for an id that is not in the menu, which has both bits set, so a lost
    // item reads as disabled.
    return !(GetMenuState(menu, IDM_TEST_OPEN, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
  }
  bool ItemEnabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog.GetHWND(), id)); }

  CQVDialog dialog{IDD_APP_TEST, nullptr};
  HMENU menu = nullptr;
};

TEST_F(EnableElementTest, EveryKindFollowsItsConditionAndTheMenuSurvives) {
  CBooleanHolder canGo(false), canOpen(false), canEdit(true);
  CQVControl edit;
  ASSERT_TRUE(edit.AttachWindowItem(IDC_TEST_EDIT1, &dialog));
  CEnableElement enable;
  EXPECT_EQ(enable.AddDialogItem(&canGo, &dialog, IDC_TEST_GO), S_OK);
  EXPECT_EQ(enable.AddMenuItem(&canOpen, &dialog, IDM_TEST_OPEN), S_OK);
  EXPECT_EQ(enable.AddWindow(&canEdit, &edit), S_OK);
  EXPECT_FALSE(ItemEnabled(IDC_TEST_GO));
  EXPECT_FALSE(MenuItemEnabled());

  canGo.SetValue(true);
  canOpen.SetValue(true);
  canEdit.SetValue(false);
  Settle();
  EXPECT_TRUE(ItemEnabled(IDC_TEST_GO));
  EXPECT_TRUE(MenuItemEnabled());
  EXPECT_FALSE(ItemEnabled(IDC_TEST_EDIT1));
  EXPECT_TRUE(IsMenu(menu));
  EXPECT_EQ(GetMenu(dialog.GetHWND()), menu);

  // A change made behind the element's back is mended only by a full refresh.
  EnableWindow(GetDlgItem(dialog.GetHWND(), IDC_TEST_GO), FALSE);
  // No condition has changed since the last batch, so this one has nothing to write and the button
  // stays disabled while canGo is true.
  Settle();
  EXPECT_FALSE(ItemEnabled(IDC_TEST_GO));
  CQVEvent ready{kQVWindowEvent, kWindowReady};
  dialog.NotifyObservers(ready);
  EXPECT_TRUE(ItemEnabled(IDC_TEST_GO));
}

TEST_F(EnableElementTest, DuplicatesAndNullsAreRefusedAndAMissingItemIsNoError) {
  CBooleanHolder condition(false);
  CEnableElement enable;
  EXPECT_EQ(enable.AddDialogItem(&condition, &dialog, IDC_TEST_GO), S_OK);
  EXPECT_EQ(enable.AddMenuItem(&condition, &dialog, IDM_TEST_OPEN), S_OK);
  EXPECT_EQ(enable.AddDialogItem(&condition, &dialog, IDC_TEST_GO), E_INVALIDARG);
  EXPECT_EQ(enable.AddMenuItem(&condition, &dialog, IDM_TEST_OPEN), E_INVALIDARG);
  EXPECT_EQ(enable.AddWindow(nullptr, &dialog), E_INVALIDARG);
  EXPECT_EQ(enable.AddWindow(&condition, nullptr), E_INVALIDARG);
  // The two accepted pairs count; the four refused calls leave nothing behind.
  EXPECT_EQ(enable.GetCount(), 2);

  // The failed lookup must not keep the condition's other targets from being updated.
  EXPECT_EQ(enable.AddDialogItem(&condition, &dialog, IDC_TEST_MISSING), S_OK);
  condition.SetValue(true);
  Settle();
  EXPECT_TRUE(ItemEnabled(IDC_TEST_GO));
  EXPECT_TRUE(ItemEnabled(IDC_TEST_EDIT1));
}

}  // namespace
