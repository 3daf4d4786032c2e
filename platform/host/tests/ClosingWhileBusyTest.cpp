// A window of the control library closed (WM_CLOSE, as the user's close box
// sends it) while work that belongs to it is still under way: a large popup
// menu's modal loop, and a layout switch that its button asked for and that
// has not run yet. Either must end cleanly, with no window left behind; so
// must a host that shuts down with a window still open.
#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "LayoutElement.h"
#include "LayoutParser.h"
#include "FakeObject.h"
#include "RecordingErrorSink.h"
#include "interfaces/Activatable.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/MessageDispatch.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/PopupMenuFace.h"

namespace {

// Posts WM_CLOSE to the window from a thread timer, so that it arrives while
// a modal loop of the GUI thread runs; a second timer ends a menu loop the
// close failed to end, so that the test fails instead of hanging.
HWND closeTarget = nullptr;
void CALLBACK PostClose(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostMessageA(closeTarget, WM_CLOSE, 0, 0);
}
bool menuOutlivedClose = false;
void CALLBACK EndStuckMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  menuOutlivedClose = true;
  EndMenu();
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
  // window's unlock, if any, or a fail-safe timer ends it).
  void Settle() {
    const UINT_PTR failSafe = SetTimer(nullptr, 0, 1500, &QuitLoop);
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

// The window, its controls and the menu are taken down from inside the
// menu's loop; the loop ends with its owner, and the showing returns into a
// menu whose owner is gone.
// Enough items that building and measuring the menu takes a while (8,000
// take seconds under Wine).
constexpr int kItems = 2000;

TEST_F(ClosingWhileBusyTest, ClosingTheWindowWhileALargeMenuIsOpenEndsTheMenuAndTheWindow) {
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
