// Windows of the control library built through the host's builder: what a
// user gets when a layout holds an element that cannot be built, and what the
// window looks like when it first appears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "LayoutElement.h"
#include "LayoutParser.h"
#include "FakeObject.h"
#include "RecordingErrorSink.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/Plugin.h"
#include "MessagePump.h"
#include "RealInput.h"

namespace {

class WindowBuildingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        hosttest::StartBuildingHost(host, hosttest::ControlsTestConfiguration(), builder, errors));
  }
  // Builds the definition's element under the root, in the framework's
  // namespace; the result of the build.
  HRESULT Build(const std::string& content) {
    const std::string text = std::string("<layouts xmlns='") + kOstrelNamespace +
                             "'><layoutdefinition name='main'>" + content + "</layoutdefinition></layouts>";
    std::string error;
    EXPECT_EQ(S_OK, ParseLayoutText(text, document, error)) << error;
    return builder->Build(host.Services(), FindLayoutDefinition(document->Root(), "main"), window.Receive());
  }

  InterfacePtr<IUnknown> Built(const std::string& id) { return hosttest::BuiltById(document->Root(), id); }

  long ChildCount(const std::string& id) {
    InterfacePtr<IComponentContainer> children;
    return SUCCEEDED(children.QueryFrom(Built(id).Get())) ? children->GetCount() : -1;
  }

  HWND WindowHandle() {
    InterfacePtr<INativeWindow> native;
    return SUCCEEDED(native.QueryFrom(window.Get())) ? native->GetWindow() : nullptr;
  }

  static std::string Tag(const char* local) { return std::string(kOstrelNamespace) + ":" + local; }

  // Runs the host's own message loop, which hands the keys of native
  // controls to their window first, until `done` answers true (then true) or
  // five seconds have passed.
  bool RunHostLoopUntil(std::function<bool()> done) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    check = [done, deadline] { return done() || GetTickCount64() > deadline; };
    loop = host.Services();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &QuitWhenChecked);
    loop->Run();
    KillTimer(nullptr, timer);
    return done();
  }
  static void CALLBACK QuitWhenChecked(HWND, UINT, UINT_PTR, DWORD) {
    if (check()) loop->Quit();
  }
  static inline std::function<bool()> check;
  static inline ApplicationServices* loop = nullptr;

  testsupport::FakeRef<testsupport::RecordingErrorSink> errors =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
  hosttest::RecordedReports reports;
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  InterfacePtr<LayoutDocument> document;
  InterfacePtr<IUnknown> window;
};

}  // namespace

// One element that cannot be built (its configuration fails, or no library
// has its class) costs the user that element only: every container around
// it, up to the window, is built with the other children and the window
// opens.
TEST_F(WindowBuildingTest, AnElementThatCannotBeBuiltIsReportedAndLeftOutOfAWindowThatStillOpens) {
  const std::string children =
      "<plain id='first'/><recorder id='broken' fail='true'/><plain id='second'/><nosuchthing/>";
  const struct {
    const char* container;
    std::string layout;
  } cases[] = {
      {"window", "<window id='box' width='300' height='200'>" + children + "</window>"},
      {"verticallayout", "<window width='300' height='200'><verticallayout id='box'>" + children +
                             "</verticallayout></window>"},
      {"expand", "<window width='300' height='200'><horizontallayout id='box'><expand percent='50'>" + children +
                     "</expand></horizontallayout></window>"},
      {"tablecell", "<window width='300' height='200'><tablelayout><tablerow><tablecell id='box'>" + children +
                        "</tablecell></tablerow></tablelayout></window>"},
      {"nativegroupbox", "<window width='300' height='200'><nativegroupbox id='box' label='Options'>" + children +
                             "</nativegroupbox></window>"},
      {"nativemenubutton", "<window width='300' height='200'><nativemenubutton id='box' label='Menu'>" + children +
                               "</nativemenubutton></window>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.container);
    errors->reports.clear();
    ASSERT_EQ(S_OK, Build(c.layout));
    ASSERT_TRUE(window.IsSet());
    EXPECT_TRUE(IsWindowVisible(WindowHandle()));
    EXPECT_EQ(2, ChildCount("box"));
    EXPECT_TRUE(Built("first").IsSet());
    EXPECT_TRUE(Built("second").IsSet());
    EXPECT_FALSE(Built("broken").IsSet());
    const std::vector<std::string> messages = errors->Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(0u, messages[0].rfind("Failed to configure element - " + Tag("recorder"), 0)) << messages[0];
    EXPECT_EQ(0u, messages[1].rfind("Unknown element - " + Tag("nosuchthing"), 0)) << messages[1];
  }
  EXPECT_TRUE(reports.Lines().empty());
}

// The element a caller builds for itself still fails it: a window that
// cannot be made is no window.
TEST_F(WindowBuildingTest, TheElementBuiltForTheLayoutReturnsItsOwnFailure) {
  EXPECT_EQ(E_FAIL, Build("<recorder id='main' fail='true'><plain/></recorder>"));
  EXPECT_FALSE(window.IsSet());
  EXPECT_EQ(0, host.Services()->GetCount());
}

namespace {

// What the window holds at the moment it is first shown: its native child
// windows' tops in its client area, in creation order; "shown" once per show.
std::vector<std::string>* firstShows = nullptr;

// Appends the child's top in its top-level window's client area.
BOOL CALLBACK AppendTop(HWND child, LPARAM line) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetAncestor(child, GA_ROOT), reinterpret_cast<POINT*>(&rect), 2);
  *reinterpret_cast<std::string*>(line) += " " + std::to_string(rect.top);
  return TRUE;
}

LRESULT CALLBACK RecordFirstShow(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  char className[64] = {};
  if (code == HC_ACTION && firstShows != nullptr && message->message == WM_SHOWWINDOW && message->wParam &&
      GetClassNameA(message->hwnd, className, sizeof className) && std::string(className) == "OstrelWindowClass") {
    std::string line = "shown with";
    EnumChildWindows(message->hwnd, &AppendTop, reinterpret_cast<LPARAM>(&line));
    firstShows->push_back(line);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// A window appears complete: its controls exist and sit where the layout
// puts them before it is shown, never an empty face or controls piled in the
// top-left corner first.
TEST_F(WindowBuildingTest, AWindowIsFirstShownWithItsControlsMadeAndLaidOut) {
  std::vector<std::string> shows;
  firstShows = &shows;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, &RecordFirstShow, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, hook);
  const HRESULT built = Build(
      "<window width='200' height='120'><verticallayout>"
      "  <nativepushbutton label='One' height='40' maxsize='200,40'/>"
      "  <nativepushbutton label='Two' height='40' maxsize='200,40'/>"
      "  <nativepushbutton label='Three' height='40' maxsize='200,40'/>"
      "</verticallayout></window>");
  UnhookWindowsHookEx(hook);
  firstShows = nullptr;
  ASSERT_EQ(S_OK, built);
  EXPECT_EQ(std::vector<std::string>{"shown with 0 40 80"}, shows);
  EXPECT_TRUE(IsWindowVisible(WindowHandle()));
}

// A window built into another is a window of its own that the outer one
// owns: resizing the owner leaves its size alone, and it stays above it.
TEST_F(WindowBuildingTest, AWindowBuiltIntoAnotherIsOwnedAndKeepsItsSize) {
  ASSERT_EQ(S_OK, Build("<window width='400' height='300'><plain id='first'/>"
                        "<window id='tool' width='200' height='120' visible='false'/></window>"));
  InterfacePtr<INativeWindow> tool;
  ASSERT_EQ(S_OK, tool.QueryFrom(Built("tool").Get()));
  EXPECT_EQ(GetWindow(tool->GetWindow(), GW_OWNER), WindowHandle());
  const auto size = [](HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return std::make_pair(rect.right - rect.left, rect.bottom - rect.top);
  };
  const auto before = size(tool->GetWindow());
  SetWindowPos(WindowHandle(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(size(WindowHandle()).first, 640) << "the outer window took its new size";
  EXPECT_EQ(size(tool->GetWindow()), before);
}

// A native push button carries the closing action as a self-drawn one does:
// a click on it closes its window, and so does Escape when it is the cancel
// button, both from the real keyboard and mouse.
TEST_F(WindowBuildingTest, ANativeCloseButtonClosesItsWindowOnAClickAndOnEscape) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "click");
    ASSERT_EQ(S_OK, Build("<window width='300' height='120'><horizontallayout>"
                          "  <nativeedittext width='200' height='22' focus='initial'/>"
                          "  <nativepushbutton id='close' label='Close' style='cancel' width='90' height='26'"
                          "                    actor='CloseActor'/>"
                          "</horizontallayout></window>"));
    EXPECT_EQ(std::vector<std::string>{}, errors->Messages());
    const HWND handle = WindowHandle();
    SetForegroundWindow(handle);
    ASSERT_TRUE(testsupport::PumpMessagesUntil([&] { return GetForegroundWindow() == handle; }, 5000));
    if (escape) {
      ASSERT_EQ(2u, testsupport::PressKeys({VK_ESCAPE}));
    } else {
      InterfacePtr<INativeWindow> button;
      ASSERT_EQ(S_OK, button.QueryFrom(Built("close").Get()));
      RECT rect{};
      GetWindowRect(button->GetWindow(), &rect);
      const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
      ASSERT_EQ(button->GetWindow(), WindowFromPoint(middle));
      ASSERT_EQ(2u, testsupport::ClickAtScreenPoint(middle));
    }
    EXPECT_TRUE(RunHostLoopUntil([&] { return !IsWindow(handle); }));
    window.Release();
  }
}

// A self-drawn field reached by Tab has its text selected, as a native one
// does, so that what is typed next replaces it (not "7" before "320").
TEST_F(WindowBuildingTest, ASelfDrawnFieldReachedByTabHasItsTextSelected) {
  ASSERT_EQ(S_OK, Build("<window width='300' height='60'><horizontallayout>"
                        "  <nativepushbutton label='First' width='90' height='26' focus='initial'/>"
                        "  <edittext id='width' label='320' width='80' height='22'/>"
                        "</horizontallayout></window>"));
  const HWND handle = WindowHandle();
  SetForegroundWindow(handle);
  ASSERT_TRUE(testsupport::PumpMessagesUntil([&] { return GetForegroundWindow() == handle; }, 5000));
  InterfacePtr<IEditText> field;
  ASSERT_EQ(S_OK, field.QueryFrom(Built("width").Get()));
  ASSERT_EQ(S_OK, field->SetSelection(1, 1));
  ASSERT_EQ(2u, testsupport::PressKeys({VK_TAB}));
  long start = -1, end = -1;
  EXPECT_TRUE(RunHostLoopUntil([&] { return SUCCEEDED(field->GetSelection(&start, &end)) && end == 3; }));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
}

// A window of a fixed size keeps it under its menu bar: the client area
// the layout gives it, and a frame that a drag of its corner cannot resize.
TEST_F(WindowBuildingTest, AFixedWindowWithAMenuBarKeepsItsSizeUnderTheMenu) {
  ASSERT_EQ(S_OK, Build("<window width='300' height='200' minsize='300,200' maxsize='300,200'>"
                        "<menubar><menu label='File'><menuitem label='Exit'/></menu></menubar>"
                        "<plain/></window>"));
  const HWND handle = WindowHandle();
  ASSERT_NE(nullptr, GetMenu(handle));
  RECT client{};
  GetClientRect(handle, &client);
  EXPECT_EQ(300, client.right);
  EXPECT_EQ(200, client.bottom);
  RECT frame{};
  GetWindowRect(handle, &frame);
  MINMAXINFO limits{};
  SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(frame.right - frame.left, limits.ptMinTrackSize.x);
  EXPECT_EQ(frame.bottom - frame.top, limits.ptMinTrackSize.y);
  EXPECT_EQ(frame.right - frame.left, limits.ptMaxTrackSize.x);
  EXPECT_EQ(frame.bottom - frame.top, limits.ptMaxTrackSize.y);
}
