/*
 * Checks how dialogs begin and end, modal and modeless, against the test program's own template.
 * The modal case needs a dialog that closes itself, because DoModal does not return until
 * EndDialog is called; a posted menu command triggers that. The remaining cases cover window
 * destruction and failed creation.
 */
#include <gtest/gtest.h>

#include "GuiTestIds.h"
#include "GuiTestSupport.h"

namespace {

// Ends itself with a chosen code when its menu command arrives.
class SelfEndingDialog : public CQVDialog {
 public:
  SelfEndingDialog(INT_PTR code) : CQVDialog(QVResourceId(kQVProgramModule, IDD_GUI_TEST), nullptr), code_(code) {}
  BOOL InitDialog() override {
    // Posted rather than sent, so the command waits in the queue until initialisation is over and
    // the dialog handles messages.
    PostMessageA(GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_OPEN, 0), 0);
    return CQVDialog::InitDialog();
  }
  int OnEvent(CQVEvent& event) override {
    if (event.type == kQVMenuEvent && event.words[kQVWordCommandId] == IDM_OPEN) EndDialog(code_);
    return 0;
  }

 private:
  INT_PTR code_;
};

TEST(DialogTest, DoModalReturnsTheEndDialogCodeAndDestroysItsWindow) {
  StartGuiLibrary();
  CQVDialog owner(IDD_GUI_TEST, nullptr);
  ASSERT_TRUE(owner.DoModeless());
  SelfEndingDialog dialog(7);
  EXPECT_EQ(dialog.DoModal(), 7);
  EXPECT_FALSE(dialog.IsValid());
  EXPECT_TRUE(owner.IsEnabled());
}

TEST(DialogTest, EndDialogDestroysAModelessDialogAndDeletingOneDestroysItsWindow) {
  StartGuiLibrary();
  CQVDialog modeless(IDD_GUI_TEST, nullptr);
  ASSERT_TRUE(modeless.DoModeless());
  HWND window = modeless.GetHWND();
  modeless.EndDialog(0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(modeless.IsValid());

  auto* leftOpen = new CQVDialog(IDD_GUI_TEST, nullptr);
  ASSERT_TRUE(leftOpen->DoModeless());
  window = leftOpen->GetHWND();
  // Deleting the object without EndDialog must still take the window with it.
  delete leftOpen;
  EXPECT_FALSE(IsWindow(window));
}

TEST(DialogTest, InitDialogAnswersZeroWithoutAWindowAndAMissingTemplateFails) {
  StartGuiLibrary();
  CQVDialog dialog(IDD_GUI_TEST, nullptr);
  EXPECT_FALSE(dialog.InitDialog());
  CQVDialog missing(4040, nullptr);
  EXPECT_FALSE(missing.DoModeless());
  // A modal dialog that cannot be created answers -1, which keeps failure apart from an ordinary
  // end code such as 0.
  EXPECT_EQ(missing.DoModal(), -1);
  CQVDialog foreign(QVResourceId(12, IDD_GUI_TEST), nullptr);
  EXPECT_FALSE(foreign.DoModeless());
}

}  // namespace
