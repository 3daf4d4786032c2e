/*
 * Sends real Win32 messages to a modeless dialog and its controls and checks which events their
 * observers record, then tries the window, attaching and menu operations on the same windows.
 * SendMessageA returns only after the message was handled, so a recorder can be read right after
 * it. The fixture makes the dialog before it attaches the items, and empties the recorders last,
 * so that each test starts without events from the setup.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GuiTestIds.h"
#include "GuiTestSupport.h"
#include "qvgui/QVControls.h"
#include "qvgui/QVResources.h"

namespace {

// A modeless test dialog with its button, edit and list attached, and a
// recorder on each.
class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGuiLibrary();
    // Hidden unless a test needs it shown: without a window manager, taking
    // down a shown window waits two seconds for one.
    ASSERT_TRUE(dialog.DoModeless());
    // A failed ASSERT here keeps the test body from running, so the tests use these windows
    // without checking them again.
    ASSERT_TRUE(go.AttachWindowItem(IDC_GO, &dialog));
    ASSERT_TRUE(edit.AttachWindowItem(IDC_EDIT, &dialog));
    ASSERT_TRUE(list.AttachWindowItem(IDC_LIST, &dialog));
    for (CQVWindow* window : {static_cast<CQVWindow*>(&dialog), static_cast<CQVWindow*>(&go),
                              static_cast<CQVWindow*>(&edit), static_cast<CQVWindow*>(&list)}) {
      // The mask has all bits set, so a recorder misses no event type and an empty one proves that
      // its window heard nothing.
      window->AddObserver(&Recorder(window), 0xFFFFFFFF, 0);
    }
    // Messages still queued from the creation are handled before the recorders are emptied; in the
    // other order their events would show up in a test.
    DrainMessages();
    for (RecordingObserver* r : {&dialogHeard, &goHeard, &editHeard, &listHeard}) r->events.clear();
  }

  // Any window that is not one of the first three is taken for the list, so pass only the
  // fixture's own four.
  RecordingObserver& Recorder(CQVWindow* window) {
    if (window == &dialog) return dialogHeard;
    if (window == &go) return goHeard;
    if (window == &edit) return editHeard;
    return listHeard;
  }

  CQVDialog dialog{IDD_GUI_TEST, nullptr};
  CQVButton go;
  CQVControl edit, list;
  RecordingObserver dialogHeard, goHeard, editHeard, listHeard;
};

TEST_F(WindowEventsTest, MessagesBecomeEventsOnTheWindowConcerned) {
  // These values index the windows array below; both must keep the same order.
  enum Target { kDialog, kGo, kEdit, kList };
  struct Row {
    const char* name;
    UINT message;
    // BN_CLICKED is 0, so the mark for a menu command has to be negative.
    int notifyCode;    // for WM_COMMAND: -1 a menu command, else the notification
    Target from;       // the control that sends the notification
    WPARAM wParam;     // for other messages
    Target heardBy;
    UINT type, code;
    int word;          // a parameter word to check, -1 none
    UINT_PTR wordValue;
  };
  // Notifications are sent to the dialog but are mostly heard by the control they come from. A
  // change in the edit is expected as kQVClicked, and focus notifications as window events, not
  // control events.
  const Row rows[] = {
      {"button click", WM_COMMAND, BN_CLICKED, kGo, 0, kGo, kQVControlEvent, kQVClicked, kQVWordSenderId, IDC_GO},
      {"click of a control without an object", WM_COMMAND, BN_CLICKED, kDialog, 0, kDialog, kQVControlEvent, kQVClicked,
       kQVWordSenderId, IDCANCEL},
      {"edit change", WM_COMMAND, EN_CHANGE, kEdit, 0, kEdit, kQVControlEvent, kQVClicked, kQVWordSenderId, IDC_EDIT},
      {"list selection", WM_COMMAND, CBN_SELCHANGE, kList, 0, kList, kQVControlEvent, kQVSelectionChanged,
       kQVWordSenderId, IDC_LIST},
      {"edit focus gained", WM_COMMAND, EN_SETFOCUS, kEdit, 0, kEdit, kQVWindowEvent, kQVFocusGained, -1, 0},
      {"edit focus lost", WM_COMMAND, EN_KILLFOCUS, kEdit, 0, kEdit, kQVWindowEvent, kQVFocusLost, -1, 0},
      {"menu command", WM_COMMAND, -1, kDialog, 0, kDialog, kQVMenuEvent, kQVCommand, kQVWordCommandId, IDM_OPEN},
      {"close", WM_CLOSE, 0, kDialog, 0, kDialog, kQVWindowEvent, kQVCloseRequest, -1, 0},
      {"moved", WM_MOVE, 0, kDialog, 0, kDialog, kQVWindowEvent, kQVMoved, -1, 0},
      {"sized", WM_SIZE, 0, kDialog, 0, kDialog, kQVWindowEvent, kQVSized, -1, 0},
      {"mouse move", WM_MOUSEMOVE, 0, kDialog, 0, kDialog, kQVMouseEvent, kQVMouseMove, -1, 0},
      {"mouse down", WM_LBUTTONDOWN, 0, kDialog, MK_LBUTTON, kDialog, kQVMouseEvent, kQVMouseDown, -1, 0},
      {"mouse up", WM_LBUTTONUP, 0, kDialog, 0, kDialog, kQVMouseEvent, kQVMouseUp, -1, 0},
      {"mouse down on a control", WM_LBUTTONDOWN, 0, kGo, MK_LBUTTON, kGo, kQVMouseEvent, kQVMouseDown, -1, 0},
  };
  CQVWindow* windows[] = {&dialog, &go, &edit, &list};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Emptied for each row, so that the last event and the silence of the other windows belong to
    // this row alone.
    for (RecordingObserver* r : {&dialogHeard, &goHeard, &editHeard, &listHeard}) r->events.clear();
    CQVWindow* from = windows[row.from];
    if (row.message == WM_COMMAND && row.notifyCode >= 0) {
      // The dialog stands for its Cancel button, which has no object.
      HWND sender = from == &dialog ? GetDlgItem(dialog.GetHWND(), IDCANCEL) : from->GetHWND();
      // Sent the way a control notifies its parent: the control's ID in the low word, the
      // notification in the high word and its handle in lParam.
      SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(sender), row.notifyCode),
                   reinterpret_cast<LPARAM>(sender));
    } else if (row.message == WM_COMMAND) {
      // The null lParam tells a menu command from a control's notification; the zero high word
      // alone would equal BN_CLICKED.
      SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_OPEN, 0), 0);
    } else {
      // Each of these messages carries 12 and 34, but only the mouse rows check them, as X and Y.
      SendMessageA(from->GetHWND(), row.message, row.wParam, MAKELPARAM(12, 34));
    }
    RecordingObserver& heard = Recorder(windows[row.heardBy]);
    // This has to stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(heard.events.empty());
    // Only the last event is compared, so a row also passes when its message caused others before
    // it.
    const CQVEvent& event = heard.events.back();
    EXPECT_EQ(event.type, row.type);
    EXPECT_EQ(event.code, row.code);
    EXPECT_EQ(event.words[kQVWordWindow], reinterpret_cast<UINT_PTR>(windows[row.heardBy]->GetHWND()));
    if (row.word >= 0) {
      EXPECT_EQ(event.words[row.word], row.wordValue);
    }
    if (row.type == kQVMouseEvent) {
      EXPECT_EQ(event.X(), 12);
      EXPECT_EQ(event.Y(), 34);
      // A plain left button: no high-word bits, the low two bits clear.
      EXPECT_EQ(event.flags, 0u);
    }
    for (CQVWindow* other : windows) {
      // Rows that expect a window event make no claim about what the other windows hear.
      if (other != windows[row.heardBy] && row.type != kQVWindowEvent) {
        EXPECT_TRUE(Recorder(other).events.empty());
      }
    }
  }
  EXPECT_TRUE(IsWindow(dialog.GetHWND())) << "WM_CLOSE must leave the window";
}

TEST_F(WindowEventsTest, MouseModifiersSetTheirFlags) {
  // The negative x checks the sign: -3 travels as 65533 in the low word and must come back as -3.
  SendMessageA(dialog.GetHWND(), WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL, MAKELPARAM(-3, 7));
  ASSERT_EQ(dialogHeard.events.size(), 1u);
  EXPECT_EQ(dialogHeard.events[0].flags, UINT(kQVRightButton | kQVShift | kQVControlKey));
  EXPECT_EQ(dialogHeard.events[0].X(), -3);
  SendMessageA(dialog.GetHWND(), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  // The whole value is compared: nothing may remain of the right click's modifiers, and the left
  // button adds no flag of its own.
  EXPECT_EQ(dialogHeard.events.back().flags, UINT(kQVDoubleClick));
}

TEST_F(WindowEventsTest, PaintingValidatesSoNoPaintStaysPending) {
  // Windows sends no WM_PAINT to a hidden window, so the dialog has to be shown first.
  dialog.Show(TRUE);
  DrainMessagesUntilQuiet();
  for (CQVWindow* window : {static_cast<CQVWindow*>(&dialog), static_cast<CQVWindow*>(&go)}) {
    RecordingObserver& heard = Recorder(window);
    heard.events.clear();
    InvalidateRect(window->GetHWND(), nullptr, TRUE);
    // UpdateWindow sends WM_PAINT directly, past the queue, so the paint event is recorded before
    // the next line.
    UpdateWindow(window->GetHWND());
    ASSERT_FALSE(heard.events.empty());
    EXPECT_EQ(heard.events.back().code, UINT(kQVPaint));
    RECT update;
    // Windows keeps producing WM_PAINT for as long as an update region is left.
    EXPECT_FALSE(GetUpdateRect(window->GetHWND(), &update, FALSE));
    // Only these windows: the dialog's other children may still wait for
    // their first paint.
    EXPECT_FALSE(PaintWaitsFor(window->GetHWND()));
  }
}

TEST_F(WindowEventsTest, WindowOperationsReachTheRealWindows) {
  // Windows counts a child of a hidden parent as not visible, so with a hidden dialog the check on
  // the list would prove nothing.
  dialog.Show(TRUE);
  edit.SetText("hello");
  char text[16];
  // The result counts the characters without the closing null: 5 for "hello".
  EXPECT_EQ(edit.GetText(text, sizeof text), 5);
  EXPECT_STREQ(text, "hello");
  go.Enable(FALSE);
  EXPECT_FALSE(IsWindowEnabled(go.GetHWND()));
  go.MoveAndSize(POINT{5, 6}, SIZE{70, 20});
  // The position is read back in the coordinates it was set in, not in those of the screen.
  EXPECT_EQ(go.GetPosition().x, 5);
  EXPECT_EQ(go.GetPosition().y, 6);
  EXPECT_EQ(go.GetSize().cx, 70);
  list.Show(FALSE);
  EXPECT_FALSE(list.IsVisible());
  EXPECT_FALSE(list.IsReadyToPaint());
  EXPECT_TRUE(dialog.IsReadyToPaint());
  edit.SetFocus();
  EXPECT_TRUE(edit.HasFocus());
  EXPECT_EQ(CQVWindow::GetFocusWindow(), &edit);
  EXPECT_EQ(go.GetParent(), &dialog);
  EXPECT_EQ(static_cast<CQVControl&>(go).GetId(), IDC_GO);

  CQVProgress progress;
  ASSERT_TRUE(progress.AttachWindowItem(1278, &dialog));
  progress.SetProgress(42);
  EXPECT_EQ(progress.GetProgress(), 42);

  CQVWindow missing;
  EXPECT_FALSE(missing.AttachWindowItem(4242, &dialog));
  EXPECT_FALSE(missing.IsValid());
  CQVWindow twice;
  EXPECT_FALSE(twice.AttachWindowItem(IDC_GO, &dialog)) << "an item keeps its first object";
}

TEST_F(WindowEventsTest, DetachingGivesTheItemBackUntouched) {
  // The handle is saved first, because the object is no longer valid once it is detached.
  HWND item = edit.GetHWND();
  edit.DetachWindowItem();
  EXPECT_FALSE(edit.IsValid());
  EXPECT_EQ(CQVWindow::FromHandle(item), nullptr);
  // The edit window still exists and its notification still reaches the dialog, but the detached
  // object's recorder must stay empty.
  SendMessageA(dialog.GetHWND(), WM_COMMAND, MAKEWPARAM(IDC_EDIT, EN_CHANGE), reinterpret_cast<LPARAM>(item));
  EXPECT_TRUE(editHeard.events.empty());
  EXPECT_TRUE(IsWindow(item));
  // Detaching frees the item for a new attachment, whereas an item that is still attached refuses
  // a second object.
  EXPECT_TRUE(edit.AttachWindowItem(IDC_EDIT, &dialog));
}

TEST_F(WindowEventsTest, MenusLoadEnableAndStayWithTheirWindow) {
  CQVMenu menu;
  ASSERT_TRUE(menu.LoadMenuA(QVResourceId(kQVProgramModule, IDM_GUI_TEST)));
  // Detach gives the handle away, so that menu does not destroy it at the end of the test. From
  // here the menu belongs to the dialog's window, which destroys it along with itself.
  ASSERT_TRUE(SetMenu(dialog.GetHWND(), menu.Detach()));
  CQVMenu windowMenu;
  dialog.GetMenu(windowMenu);
  ASSERT_NE(windowMenu.GetHandle(), nullptr);
  EXPECT_TRUE(windowMenu.EnableItem(IDM_OPEN, FALSE));
  // The state is read through the window's own handle, which shows that EnableItem changed the
  // menu in use and not a copy.
  EXPECT_TRUE(GetMenuState(GetMenu(dialog.GetHWND()), IDM_OPEN, MF_BYCOMMAND) & MF_GRAYED);
  // A menu held without ownership survives its holder.
  { CQVMenu temporary; dialog.GetMenu(temporary); }
  EXPECT_TRUE(IsMenu(GetMenu(dialog.GetHWND())));
  CQVMenu elsewhere;
  EXPECT_FALSE(elsewhere.LoadMenuA(QVResourceId(7, IDM_GUI_TEST))) << "an unknown module loads nothing";
}

}  // namespace
