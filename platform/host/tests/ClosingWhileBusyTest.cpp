// A window of the control library closed (WM_CLOSE, as the user's close box
// sends it) while work that belongs to it is still under way: a large popup
// menu's modal loop, a menu button's press that runs one (the close waits
// for the menu's end there, where a question would get no clicks), and a
// layout switch that its button asked for and that has not run yet. Each
// must end cleanly,
// with no window left behind; so must a host that shuts down with a window
// still open, and one whose window was taken down in the system's move loop.
#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "LayoutElement.h"
#include "LayoutParser.h"
#include "FakeObject.h"
#include "RecordingErrorSink.h"
#include "core/com/FaceOf.h"
#include "interfaces/Activatable.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/MessageDispatch.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/PopupMenuFace.h"
#include "interfaces/WindowFace.h"
#include "windows/HostedWindow.h"

namespace {

// The user ends the menu a moment after the close came.
constexpr UINT kMenuAfterCloseMs = 200;
void CALLBACK EndMenuAfterClose(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  EndMenu();
}

// Posts WM_CLOSE to the window from a thread timer, so that it arrives while
// a modal loop of the GUI thread runs; a second timer ends a menu loop the
// user failed to end, so that the test fails instead of hanging.
HWND closeTarget = nullptr;
void CALLBACK PostClose(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostMessageA(closeTarget, WM_CLOSE, 0, 0);
  SetTimer(nullptr, 0, kMenuAfterCloseMs, &EndMenuAfterClose);
}
bool menuOutlivedClose = false;
void CALLBACK EndStuckMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  menuOutlivedClose = true;
  EndMenu();
}

// Whether the GUI thread runs a menu's loop, or the system's loop that moves
// or sizes a window.
bool InLoop(DWORD flag) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & flag) != 0;
}
bool InMenuLoop() { return InLoop(GUI_INMENUMODE); }

// Notes whether the close reached the window inside a menu's loop.
bool closedInMenu = false;
LRESULT CALLBACK NoteClose(int code, WPARAM removal, LPARAM message) {
  const MSG* taken = reinterpret_cast<const MSG*>(message);
  if (code == HC_ACTION && removal == PM_REMOVE && taken->message == WM_CLOSE && taken->hwnd == closeTarget &&
      InMenuLoop()) {
    closedInMenu = true;
    SetTimer(nullptr, 0, kMenuAfterCloseMs, &EndMenuAfterClose);
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

// A child put into a window, held by nothing else: it goes with the window's
// tree and notes whether that was inside a menu's loop, under the handler
// that runs the menu.
bool treeLetGoInMenu = false;
class TreeWitness final : public MultiInterfaceObject<> {
 public:
  void STDMETHODCALLTYPE Shutdown() override { treeLetGoInMenu = InMenuLoop(); }
};

// The first edit control among the window's children.
BOOL CALLBACK FindEdit(HWND child, LPARAM found) {
  char name[16] = {};
  GetClassNameA(child, name, sizeof name);
  if (lstrcmpiA(name, "Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// The product's lock as the windows take and give it: the last unlock ends
// the message loop, as the product's does.
class ProductLock final : public MultiInterfaceObject<IMessageTarget> {
 public:
  HRESULT STDMETHODCALLTYPE Lock() override {
    ++locks;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unlock() override {
    if (--locks == 0 && loop != nullptr) loop->Quit();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Deliver(ULONG, ULONG_PTR) override { return S_OK; }

  long locks = 0;
  IApplicationControl* loop = nullptr;
};

class ClosingWhileBusyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        hosttest::StartBuildingHost(host, hosttest::ControlsTestConfiguration(), builder, errors));
  }
  void TearDown() override { host.Shutdown(); }

  static std::string Document(const std::string& content) {
    return std::string("<layouts xmlns='") + kOstrelNamespace + "'><layoutdefinition name='primarylayout'>" +
           content + "</layoutdefinition></layouts>";
  }

  // Builds the window under the host's root; its native handle.
  HWND BuildWindow(const std::string& content) {
    std::string error;
    EXPECT_EQ(S_OK, ParseLayoutText(Document(content), document, error)) << error;
    InterfacePtr<IUnknown> window;
    EXPECT_EQ(S_OK, builder->Build(host.Services(), FindLayoutDefinition(document->Root(), "primarylayout"),
                                   window.Receive()));
    InterfacePtr<INativeWindow> native;
    return SUCCEEDED(native.QueryFrom(window.Get())) ? native->GetWindow() : nullptr;
  }

  InterfacePtr<IUnknown> Built(const std::string& id) { return hosttest::BuiltById(document->Root(), id); }

  long OpenWindows() { return host.Services()->GetCount(); }

  // Runs the host's message loop until nothing is left to do (the last
  // window's unlock, if any, or a fail-safe timer after `boundMs` ends it).
  void Settle(UINT boundMs = 1500) {
    const UINT_PTR failSafe = SetTimer(nullptr, 0, boundMs, &QuitLoop);
    loop = host.Services();
    host.Services()->Run();
    KillTimer(nullptr, failSafe);
    loop = nullptr;
  }

  testsupport::FakeRef<testsupport::RecordingErrorSink> errors =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
  hosttest::RecordedReports reports;
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  InterfacePtr<LayoutDocument> document;

 private:
  static inline IApplicationControl* loop = nullptr;
  static void CALLBACK QuitLoop(HWND, UINT, UINT_PTR, DWORD) {
    if (loop != nullptr) loop->Quit();
  }
};

}  // namespace

// The close waits for the menu's end; then the window, its controls and the
// menu go.
// Enough items that building and measuring the menu takes a while (8,000
// take seconds under Wine).
constexpr int kItems = 2000;

TEST_F(ClosingWhileBusyTest, ClosingTheWindowWhileALargeMenuIsOpenWaitsForTheMenuThenEndsTheWindow) {
  std::string items;
  for (int i = 0; i < kItems; ++i) items += "<menuitem label='Item " + std::to_string(i) + "'/>";
  const HWND window = BuildWindow("<window width='300' height='200'><contextmenu id='menu'>" + items +
                                  "</contextmenu></window>");
  ASSERT_NE(nullptr, window);
  InterfacePtr<IPopupMenu> menu;
  ASSERT_EQ(S_OK, menu.QueryFrom(Built("menu").Get()));
  ASSERT_EQ(1, OpenWindows());

  closeTarget = window;
  menuOutlivedClose = false;
  SetTimer(nullptr, 0, 50, &PostClose);
  const UINT_PTR failSafe = SetTimer(nullptr, 0, 5000, &EndStuckMenu);
  EXPECT_EQ(S_OK, menu->Show(nullptr, FALSE));
  KillTimer(nullptr, failSafe);
  EXPECT_FALSE(menuOutlivedClose);
  // Should the menu have ended before the close was posted, the close runs
  // now, while the window's components are still held.
  Settle();
  menu.Release();
  document.Release();
  Settle();
  EXPECT_EQ(0, OpenWindows());
  EXPECT_FALSE(IsWindow(window));
}

// The user presses a drawn menu button and closes the window while its menu
// is built: the close waits in the queue and comes in the menu's loop, which
// keeps it until the user ends the menu. Nothing but the window's own tree
// holds the components (the layout is let go first), as in a running
// product. The tree must stay whole until the handler has returned, then
// go, and the host end cleanly. The press comes by each road of the host: a click, Enter at the
// window (the default button) and Enter in one of its native controls (as
// the message loop hands it over).
TEST_F(ClosingWhileBusyTest, ClosingTheWindowWhileAMenuButtonsMenuIsBuiltEndsEverythingCleanly) {
  const hosttest::TempFile image(".bmp", hosttest::BitmapFile(80, 24, RGB(200, 200, 200)));
  const size_t slash = image.Path().find_last_of('\\');
  const hosttest::TempFile images(".xml", "<layouts><images folder='" + image.Path().substr(0, slash) +
                                              "'><image name='closing.button' file='" +
                                              image.Path().substr(slash + 1) + "'/></images></layouts>");
  ASSERT_EQ(S_OK, hosttest::LoadLayoutFile(images.Path()));
  std::string items;
  for (int i = 0; i < 50; ++i) items += "<menuitem label='Item " + std::to_string(i) + "'/>";
  struct Press {
    const char* road;
    bool inEdit;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  for (const Press& press : {Press{"a click", false, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)},
                             Press{"Enter at the window", false, WM_KEYDOWN, VK_RETURN, 1},
                             Press{"Enter in an edit", true, WM_KEYDOWN, VK_RETURN, 1}}) {
    SCOPED_TRACE(press.road);
    const HWND window = BuildWindow("<window id='window' width='300' height='200'><menubutton "
                                    "enabledoffimg='closing.button' label='Menu' focus='default'><popupmenu>" +
                                    items + "</popupmenu></menubutton><nativeedittext left='10' top='100' "
                                    "width='100' height='20'/></window>");
    ASSERT_NE(nullptr, window);
    HWND edit = nullptr;
    EnumChildWindows(window, &FindEdit, reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(nullptr, edit);
    ASSERT_EQ(1, OpenWindows());
    InterfacePtr<TreeWitness> witness;
    ASSERT_EQ(S_OK, MakeObject(witness));
    ASSERT_EQ(S_OK, FaceOf<IComponentContainer>(Built("window").Get())->Append(witness.Get()));
    witness.Release();
    document.Release();

    closeTarget = window;
    closedInMenu = false;
    treeLetGoInMenu = true;
    menuOutlivedClose = false;
    const HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, &NoteClose, nullptr, GetCurrentThreadId());
    const UINT_PTR failSafe = SetTimer(nullptr, 0, 5000, &EndStuckMenu);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (press.inEdit) {
      HostedWindow::TakeNativeControlKey(MSG{edit, press.message, press.wParam, press.lParam});
    } else {
      SendMessageA(window, press.message, press.wParam, press.lParam);
    }
    KillTimer(nullptr, failSafe);
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(closedInMenu);
    EXPECT_FALSE(menuOutlivedClose);
    // What the pointer and the host do next reaches nothing that is gone.
    Settle();
    EXPECT_FALSE(treeLetGoInMenu);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(0, OpenWindows());
  }
}

// The switch asked for by the button's click is posted; the user closes the
// window before it runs. The product has let go of its last window and is
// ending: the switch must not open a window that nobody asked for any more.
TEST_F(ClosingWhileBusyTest, ALayoutSwitchWhoseWindowClosedBeforeItRanOpensNothing) {
  InterfacePtr<ProductLock> lock;
  ASSERT_EQ(S_OK, MakeObject(lock));
  lock->loop = host.Services();
  ASSERT_EQ(S_OK, host.Services()->Register(lock.Get()));
  hosttest::TempFile next(".xml", Document("<window title='next' width='200' height='100'/>"));
  const HWND window = BuildWindow(
      "<window width='200' height='100'><button id='switch' "
      "actor='SkinSwitchActor' xmlfilename='" + next.Path() + "' layoutdefinition='primarylayout'/></window>");
  ASSERT_NE(nullptr, window);
  InterfacePtr<IActivatable> button;
  ASSERT_EQ(S_OK, button.QueryFrom(Built("switch").Get()));
  ASSERT_EQ(S_OK, button->Activate());
  button.Release();
  SendMessageA(window, WM_CLOSE, 0, 0);

  document.Release();
  Settle();
  EXPECT_EQ(0, OpenWindows());
  EXPECT_EQ(0, lock->locks);
  EXPECT_FALSE(IsWindow(window));
  host.Services()->Unregister(lock.Get());
}

// A product that quits with its windows open: the plug-ins that made them
// unload next, so a window left behind would route its next message (a
// repaint, the pointer passing over it) into code that is gone.
TEST_F(ClosingWhileBusyTest, AWindowStillOpenWhenTheHostShutsDownIsClosedFirst) {
  const HWND window = BuildWindow("<window width='200' height='100'><button label='OK'/><edittext/></window>");
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(IsWindowVisible(window));
  document.Release();
  host.Shutdown();
  EXPECT_FALSE(IsWindow(window));
}

// The product takes a window down while the user moves it (Alt+Space, Move):
// Wine tells a window destroyed in its loop no WM_EXITSIZEMOVE, and the loop
// runs on until it takes a key. Once the user's Escape has ended it, a close
// of the host's other window ends the host; a loop counted by its enter and
// exit messages kept that close, and every later one, for good.
struct TakenDownInItsLoop {
  IWindow* moving = nullptr;
  HWND movingWindow = nullptr;
  HWND other = nullptr;
  int stage = 0;
  bool takenDownInLoop = false;
};
TakenDownInItsLoop takenDown;

void CALLBACK TakeDownInTheMoveLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  switch (takenDown.stage) {
    case 0: {
      if (!InLoop(GUI_INMOVESIZE)) return;
      // Closed as the product closes a window of its own: not by a message,
      // which the loop would keep.
      BOOL allow = TRUE;
      takenDown.moving->QueryClose(&allow);
      ++takenDown.stage;
      return;
    }
    case 1:
      if (IsWindow(takenDown.movingWindow)) return;
      takenDown.takenDownInLoop = true;
      PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
      ++takenDown.stage;
      return;
    default:
      // A tick later the Escape has been taken: posted messages come first.
      KillTimer(nullptr, timer);
      PostMessageA(takenDown.other, WM_CLOSE, 0, 0);
  }
}

TEST_F(ClosingWhileBusyTest, AWindowTakenDownInItsMoveLoopKeepsNoLaterClose) {
  InterfacePtr<ProductLock> lock;
  ASSERT_EQ(S_OK, MakeObject(lock));
  lock->loop = host.Services();
  ASSERT_EQ(S_OK, host.Services()->Register(lock.Get()));
  takenDown = {};
  takenDown.movingWindow = BuildWindow("<window id='moving' title='moving' width='200' height='100'/>");
  const InterfacePtr<IWindow> moving = FaceOf<IWindow>(Built("moving").Get());
  takenDown.moving = moving.Get();
  takenDown.other = BuildWindow("<window title='other' left='300' width='200' height='100'/>");
  ASSERT_NE(nullptr, takenDown.movingWindow);
  ASSERT_NE(nullptr, takenDown.other);
  ASSERT_NE(nullptr, takenDown.moving);
  ASSERT_EQ(2, OpenWindows());
  document.Release();

  const UINT_PTR steps = SetTimer(nullptr, 0, 20, &TakeDownInTheMoveLoop);
  PostMessageA(takenDown.movingWindow, WM_SYSCOMMAND, SC_MOVE, 0);
  // Ended by the last window's unlock, else by the bound.
  Settle(20000);
  KillTimer(nullptr, steps);
  EXPECT_TRUE(takenDown.takenDownInLoop) << "the window was not taken down in its move loop";
  EXPECT_GE(takenDown.stage, 2);
  EXPECT_FALSE(IsWindow(takenDown.other)) << "the close of the other window was kept after the loop had ended";
  EXPECT_EQ(0, lock->locks);
  EXPECT_EQ(0, OpenWindows());
  host.Services()->Unregister(lock.Get());
}
