/*
 * Checks the dialog base: its life events, the handling of Escape and close requests, the commit
 * of a focused edit before a command, and the sizing with a menu. Recorders on the dialog and two
 * edits write to one shared log, so a single string comparison covers both who was told and in
 * what order. Messages are mostly sent straight to the window, which makes their results readable
 * as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AppTestIds.h"
#include "GuiTestSupport.h"
#include "app/DialogBase.h"
#include "qvgui/QVControls.h"

namespace {

// Writes "<name>:<code>" of every program notification to a shared log.
struct NamedRecorder : CQVRouter {
  NamedRecorder(std::string& log, const char* name) : log(log), name(name) {}
  int HandleEvent(CQVEvent& event) override {
    // An entry reads like "edit2:60004 ". Codes below kWindowReady are left out, so ordinary
    // window events do not disturb the comparisons.
    if (event.type == kQVWindowEvent && event.code >= kWindowReady) log += name + (":" + std::to_string(event.code)) + " ";
    return 0;
  }
  std::string& log;
  std::string name;
};

// Notes the commands that reach the dialog before the base handles them.
struct CommandNotingDialog : CDialogBase {
  using CDialogBase::CDialogBase;
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Noted before the base runs, so a command shows up here even when the base passes nothing on
    // to observers.
    if (message == WM_COMMAND) commands.push_back({LOWORD(wParam), lParam});
    return CDialogBase::OnWndMsg(message, wParam, lParam);
  }
  std::vector<std::pair<WORD, LPARAM>> commands;
  using CDialogBase::RaiseEvent;
};

class DialogBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGuiLibrary();
    // Controls and observers are registered before the window exists; otherwise the events raised
    // while DoModeless creates it would be missed.
    dialog.AddControl(&go, IDC_TEST_GO);
    dialog.AddControl(&edit1, IDC_TEST_EDIT1);
    dialog.AddControl(&edit2, IDC_TEST_EDIT2);
    dialog.AddObserver(&dialogHeard, kQVWindowEvent, 0);
    edit1.AddObserver(&edit1Heard, kQVWindowEvent, 0);
    edit2.AddObserver(&edit2Heard, kQVWindowEvent, 0);
  }

  CommandNotingDialog dialog{IDD_APP_TEST, nullptr};
  CQVButton go;
  CQVControl edit1, edit2;
  std::string log;
  NamedRecorder dialogHeard{log, "dialog"}, edit1Heard{log, "edit1"}, edit2Heard{log, "edit2"};
};

TEST_F(DialogBaseTest, LifeEventsComeInOrder) {
  ASSERT_TRUE(dialog.DoModeless());
  // The dialog's 60000 comes first and its 60001 last, with both events of each edit in between,
  // in the order the edits were added. At the end, the edits hear 60002 before the dialog does.
  EXPECT_EQ(log, "dialog:60000 edit1:60000 edit1:60001 edit2:60000 edit2:60001 dialog:60001 ");
  EXPECT_TRUE(edit1.IsValid());
  log.clear();
  dialog.EndDialog(1);
  EXPECT_EQ(log, "edit1:60002 edit2:60002 dialog:60002 ");
  EXPECT_FALSE(edit1.IsValid());
  EXPECT_FALSE(dialog.IsValid());
}

TEST_F(DialogBaseTest, EscapeLeavesATopLevelDialogOpenButACancelButtonReachesIt) {
  RecordingObserver commands;
  dialog.AddObserver(&commands, kQVMenuEvent | kQVControlEvent, 0);
  ASSERT_TRUE(dialog.DoModeless());
  dialog.Show(TRUE);
  DrainMessages();
  HWND cancel = GetDlgItem(dialog.GetHWND(), IDCANCEL);
  // The button's handle in lParam marks this as a command from a control. The Escape case below
  // carries 0 there, and that one must not reach the observers.
  SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
  ASSERT_EQ(commands.events.size(), 1u);
  EXPECT_EQ(commands.events[0].words[kQVWordSenderId], UINT_PTR(IDCANCEL));

  // Without a Cancel button, the dialog manager turns Escape into IDCANCEL
  // from no control, as in the main dialog.
  DestroyWindow(cancel);
  commands.events.clear();
  dialog.commands.clear();
  SetForegroundWindow(dialog.GetHWND());
  edit1.SetFocus();
  keybd_event(VK_ESCAPE, 0, 0, 0);
  keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  MSG msg;
  // IsDialogMessage has to see the messages first, since it turns the Escape key into the IDCANCEL
  // command. Plain dispatching would deliver only the key itself.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageA(dialog.GetHWND(), &msg)) DispatchMessageA(&msg);
  }
  // Also keeps back() below from being called on an empty list.
  ASSERT_FALSE(dialog.commands.empty()) << "the Escape key did not arrive";
  EXPECT_EQ(dialog.commands.back(), (std::pair<WORD, LPARAM>{IDCANCEL, 0}));
  EXPECT_TRUE(dialog.IsValid());
  EXPECT_TRUE(commands.events.empty());

  // The close box's request reaches the observers (the result element
  // decides); the window stays. Event 0xB1 stays with the dialog base.
  RecordingObserver closes;
  dialog.AddObserver(&closes, kQVWindowEvent, 0);
  CQVEvent kept{kQVWindowEvent, 0xB1};
  // A return of 1 alone would not show that the event was held back; the comparison of all the
  // recorded codes below does, as 0xB1 is not among them.
  EXPECT_EQ(dialog.RaiseEvent(kept), 1);
  SendMessageA(dialog.GetHWND(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(dialog.IsValid());
  std::vector<UINT> codes;
  for (const CQVEvent& event : closes.events) codes.push_back(event.code);
  EXPECT_EQ(codes, std::vector<UINT>{kQVCloseRequest});
}

TEST_F(DialogBaseTest, OnlyTheFocusedEditCommitsBeforeAButtonCommand) {
  ASSERT_TRUE(dialog.DoModeless());
  dialog.Show(TRUE);
  edit2.SetFocus();
  ASSERT_TRUE(edit2.HasFocus());
  log.clear();
  // Sending the message does not move the focus, so edit2 still has it when the command arrives.
  // It alone hears 60004; edit1 stays silent.
  SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDC_TEST_GO, BN_CLICKED), reinterpret_cast<LPARAM>(go.GetHWND()));
  EXPECT_EQ(log, "edit2:60004 ");
  log.clear();
  SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_TEST_OPEN, 0), 0);
  EXPECT_EQ(log, "edit2:60004 ") << "a menu command commits too";
  log.clear();
  SendMessageA(dialog.GetHWND(), WM_INITMENU, 0, 0);
  EXPECT_EQ(log, "") << "a menu opened without a command committed";
  // A notification from the edit itself must not commit, or every typed character would.
  SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDC_TEST_EDIT2, EN_CHANGE),
               reinterpret_cast<LPARAM>(edit2.GetHWND()));
  EXPECT_EQ(log, "");
}

TEST(DialogBaseMenuTest, ADialogWithAMenuKeepsItsTemplateClientSize) {
  StartGuiLibrary();
  CDialogBase plain(IDD_APP_TEST, nullptr), withMenu(IDD_APP_TEST, nullptr);
  withMenu.SetMenuId(QVResourceId(kQVProgramModule, IDM_APP_TEST));
  ASSERT_TRUE(plain.DoModeless());
  ASSERT_TRUE(withMenu.DoModeless());
  ASSERT_NE(GetMenu(withMenu.GetHWND()), nullptr);
  RECT a, b;
  GetClientRect(plain.GetHWND(), &a);
  GetClientRect(withMenu.GetHWND(), &b);
  EXPECT_EQ(b.right, a.right);
  EXPECT_EQ(b.bottom, a.bottom);
  // A menu bar takes its height from the window, so equal client sizes are possible only if the
  // window with the menu is taller.
  EXPECT_GT(withMenu.GetSize().cy, plain.GetSize().cy);
}

TEST(DialogBaseMenuTest, InitDialogWithoutAWindowDoesNothing) {
  CDialogBase dialog(IDD_APP_TEST, nullptr);
  CQVControl control;
  std::string log;
  NamedRecorder heard(log, "control");
  control.AddObserver(&heard, kQVWindowEvent, 0);
  dialog.AddControl(&control, IDC_TEST_EDIT1);
  // The control is registered but has no window to attach to, so the call fails and the control
  // hears no life event.
  EXPECT_FALSE(dialog.InitDialog());
  EXPECT_EQ(log, "");
}

}  // namespace
