/*
 * Drives the elements that tie windows to values, using a real dialog with simulated clicks, keys
 * and messages. Values flow both ways: an element shows its value when it gets a window and again
 * when a changed value settles, while an edit field stores typed text when its commit mode or a
 * commit event says so. Clicks, menu commands and closing requests end in an action, and
 * RecordingAction keeps the numbers it was called with for comparison. The last two tests use
 * dialogs of their own, one run modally and one pair modeless, to check what ends a dialog and
 * what does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "PumpedInput.h"
#include "app/DialogResultElement.h"
#include "app/EditFieldElement.h"
#include "app/Propagation.h"
#include "app/WindowBindingElements.h"

namespace {

std::string TextOf(const CQVWindow& window) {
  char text[512];
  window.GetText(text, sizeof text);
  return text;
}

class WindowBindingTest : public ShownDialogTest<IDD_APP_CONTROLS> {
 protected:
  void SetUp() override {
    // Runs first because the items below are looked up in the dialog. If an attachment fails, the
    // fatal assertion keeps the test body from running.
    ShownDialogTest::SetUp();
    ASSERT_TRUE(edit.AttachWindowItem(IDC_TEST_EDIT1, &dialog));
    ASSERT_TRUE(check.AttachWindowItem(IDC_TEST_CHECK, &dialog));
  }
  // The user clicks into the edit (which selects its text), types and
  // clicks elsewhere.
  void TypeAndLeave(const char* keys) {
    ClickWindow(edit.GetHWND());
    Type(keys);
    ClickWindow(check.GetHWND());
  }
  void Type(const char* keys) {
    // Each character is passed as a key code. That suits digits and capital letters, whose Windows
    // virtual-key codes equal their ASCII codes; a lower-case letter would name another key.
    for (const char* key = keys; *key; ++key) PressKey(static_cast<WORD>(*key));
  }
  // Notifies the window's observers directly, so a commit can be triggered without moving the
  // focus.
  void Raise(CQVWindow& window, UINT code) {
    CQVEvent event{kQVWindowEvent, code};
    window.NotifyObservers(event);
  }

  // The elements under test are locals of the test bodies, so they are destroyed before these
  // windows.
  CQVEdit edit;
  CQVCheckButton check;
};

TEST_F(WindowBindingTest, ANumberFieldRestoresOrStoresZeroForBadTextByCommitMode) {
  struct Case {
    int commitMode;
    int value;
    const char* shown;
  };
  // The typed X replaces 42 and is not a number. Committing on leave keeps 42 and puts it back in
  // the box; committing on change stores 0, and the box ends up showing 0.
  for (const Case& c : {Case{CEditFieldElement::kCommitOnLeave, 42, "42"}, Case{CEditFieldElement::kCommitOnChange, 0, "0"}}) {
    CIntegerHolder number(42);
    CEditFieldElement field;
    field.number.PointAt(&number);
    field.SetCommitMode(c.commitMode);
    field.SetWindow(&edit);
    ASSERT_EQ(TextOf(edit), "42");
    TypeAndLeave("X");
    EXPECT_EQ(number.GetValue(), c.value) << c.commitMode;
    EXPECT_EQ(TextOf(edit), c.shown) << c.commitMode;
  }
}

TEST_F(WindowBindingTest, ANumberTheBoxAlreadyShowsIsNotRewritten) {
  CIntegerHolder number(1);
  CEditFieldElement field;
  field.number.PointAt(&number);
  field.SetCommitMode(CEditFieldElement::kCommitOnChange);
  field.SetWindow(&edit);
  // 05 already stands for the stored 5, so the box keeps the user's spelling. Only a value that
  // differs from the text, such as the 6 below, rewrites it.
  TypeAndLeave("05");
  EXPECT_EQ(number.GetValue(), 5);
  EXPECT_EQ(TextOf(edit), "05");
  number.SetValue(6);
  Settle();
  EXPECT_EQ(TextOf(edit), "6");
}

TEST_F(WindowBindingTest, CommitModeZeroCommitsOnFocusLossAndBeforeACommand) {
  CIntegerHolder number(3);
  CEditFieldElement field;
  field.number.PointAt(&number);
  field.SetWindow(&edit);
  TypeAndLeave("17");
  EXPECT_EQ(number.GetValue(), 17);
  // Setting the text from code takes no focus away, so 17 stays stored until the commit event
  // arrives.
  edit.SetText("23");
  EXPECT_EQ(number.GetValue(), 17);
  Raise(edit, kCommitBeforeCommand);
  EXPECT_EQ(number.GetValue(), 23);
}

TEST_F(WindowBindingTest, TheLengthLimitBoundsTypingAndReading) {
  struct Case {
    int maxLength;
    LRESULT editLimit;
    size_t read;
  };
  const std::string longText(300, 'k');
  // -1 is what a missing length string gives: the edit's default and the
  // whole text.
  for (const Case& c : {Case{-1, 0x7FFFFFFE, 300}, Case{0, 0x7FFFFFFE, 300}, Case{5, 5, 5}}) {
    CStringHolder text;
    CEditFieldElement field;
    field.SetMode(CEditFieldElement::kText);
    field.text.PointAt(&text);
    field.SetMaxLength(c.maxLength);
    field.SetWindow(&edit);
    // An edit's limit holds back typing but not SetWindowText, so all 300 characters get in even
    // with a limit of 5. Reading 5 back therefore shows that the field applies its limit itself.
    SetWindowTextA(edit.GetHWND(), longText.c_str());
    Raise(edit, kCommitBeforeCommand);
    EXPECT_EQ(std::string(text.GetValue().c_str()).size(), c.read) << c.maxLength;
    EXPECT_EQ(SendMessageA(edit.GetHWND(), EM_GETLIMITTEXT, 0, 0), c.editLimit) << c.maxLength;
  }
}

TEST_F(WindowBindingTest, TextAndTooltipFollowTheirStrings) {
  CStringHolder caption("Position");
  CWindowTextElement text;
  text.text.PointAt(&caption);
  text.SetWindow(&edit);
  EXPECT_EQ(TextOf(edit), "Position");
  caption.SetValue("Duration");
  Settle();
  EXPECT_EQ(TextOf(edit), "Duration");

  CTooltipElement tip;
  // The text is set directly on the element, with no holder; the tooltip appears only once there
  // is a window to carry it.
  tip.text.SetValue("Loops the selection");
  EXPECT_FALSE(check.HasTooltip());
  tip.SetWindow(&check);
  EXPECT_TRUE(check.HasTooltip());
  char shown[64];
  check.GetTooltipText(shown, sizeof shown);
  EXPECT_STREQ(shown, "Loops the selection");
}

TEST_F(WindowBindingTest, ClicksAndMenuCommandsCallTheirActions) {
  RecordingAction clicked, command;
  CClickElement clicks;
  clicks.action.PointAt(&clicked);
  EXPECT_EQ(clicks.AddWindow(&check), S_OK);
  // Adding the same window again succeeds but does not register it twice: one click still gives
  // one call, carrying the control's id.
  EXPECT_EQ(clicks.AddWindow(&check), S_OK);
  ClickWindow(check.GetHWND());
  EXPECT_EQ(clicked.calls, std::vector<int>{IDC_TEST_CHECK});

  CWindowEventElement menu;
  menu.action.PointAt(&command);
  menu.SetWindow(&dialog);
  // A zero high word and a zero lParam are how Windows marks a menu choice. SendMessage returns
  // after the handling, so the call can be checked at once.
  SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_TEST_OPEN, 0), 0);
  EXPECT_EQ(command.calls, std::vector<int>{IDM_TEST_OPEN});
}

// Makes the window ready as the dialog base does, then presses one button.
class PressingDialog : public CQVDialog {
 public:
  explicit PressingDialog(int item) : CQVDialog(IDD_APP_CONTROLS, nullptr), item_(item) {}
  BOOL InitDialog() override {
    const BOOL ok = CQVDialog::InitDialog();
    CQVEvent ready{kQVWindowEvent, kWindowReady};
    NotifyObservers(ready);
    // Posted rather than sent, so the click waits for the modal loop instead of ending the dialog
    // while it is still being initialised.
    PostMessageA(GetDlgItem(GetHWND(), item_), BM_CLICK, 0, 0);
    return ok;
  }

 private:
  int item_;
};

TEST(DialogResultTest, OkAndCancelCallTheActionAndEndTheDialog) {
  StartGuiLibrary();
  struct Case {
    int item, action;
  };
  for (const Case& c : {Case{IDOK, 2}, Case{IDCANCEL, 1}}) {
    RecordingAction action;
    PressingDialog dialog(c.item);
    CDialogResultElement result;
    result.action.PointAt(&action);
    // Must come before DoModal, because the ready event is raised inside it, from InitDialog.
    result.AttachDialog(&dialog);
    EXPECT_EQ(dialog.DoModal(), c.item);
    EXPECT_EQ(action.calls, std::vector<int>{c.action});
    EXPECT_TRUE(result.IsDone());
  }
}

TEST(DialogResultTest, CloseRequestByMode) {
  StartGuiLibrary();
  RecordingAction action;
  CQVDialog main{IDD_APP_CONTROLS, nullptr}, dialog{IDD_APP_CONTROLS, nullptr};
  ASSERT_TRUE(main.DoModeless());
  ASSERT_TRUE(dialog.DoModeless());
  CDialogResultElement mainResult, dialogResult;
  mainResult.action.PointAt(&action);
  dialogResult.action.PointAt(&action);
  mainResult.AttachMainWindow(&main);
  dialogResult.AttachDialog(&dialog);
  // Both windows share one action, so the recorded 0 and 1 also show the order. The main window
  // only reports the request and stays open, while the dialog treats it like Cancel, calling the
  // action with 1 and closing.
  SendMessageA(main.GetHWND(), WM_CLOSE, 0, 0);
  SendMessageA(dialog.GetHWND(), WM_CLOSE, 0, 0);
  EXPECT_EQ(action.calls, (std::vector<int>{0, 1}));
  EXPECT_FALSE(mainResult.IsDone());
  EXPECT_TRUE(main.IsValid());
  EXPECT_TRUE(dialogResult.IsDone());
  EXPECT_FALSE(dialog.IsValid());
  // The close request left this window alive, so the test has to destroy it.
  main.Destroy();
}

}  // namespace
