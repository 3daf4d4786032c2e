/*
 * Checks how native windows are tied to components: which handler gets a message, what its answer
 * leads to, and when a window stops being routed. Handlers with prepared answers are attached to
 * real windows, messages are sent synchronously, and the outcome is read from the handlers'
 * records, the shared log and RoutedWindows. Notifications a control sends to its parent are
 * offered to the control's handler first and reach the parent's handler only if that one declines.
 * The last tests cover the interfaces of the application services and the lookup of the host
 * window above a component.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "services/ApplicationServices.h"
#include "WindowingFixtures.h"
#include "windowing/WindowingServices.h"
#include "core/com/Result.h"
#include "interfaces/PaintService.h"
#include "routing/RoutedWindows.h"
#include "windows/WindowService.h"
#include "interfaces/HostWindowService.h"

namespace {

using hosttest::Log;
using hosttest::TestWindow;

// A native control's component: logs and answers the messages it watches.
class RecordingHandler final : public MultiInterfaceObject<INativeMessageHandler> {
 public:
  // Records each message, then looks for a prepared answer. Without one it returns E_FAIL and
  // leaves the record's result alone, which hands the message on: a reflected notification, for
  // example, then goes to the parent's handler.
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override {
    seen.push_back(message->message);
    const auto answer = answers.find(message->message);
    if (answer == answers.end()) return E_FAIL;
    message->result = answer->second.second;
    return answer->second.first;
  }
  std::vector<UINT> seen;
  // Message number to the pair HandleMessage gives back: the HRESULT it returns and the value it
  // puts in the record's result.
  std::map<UINT, std::pair<HRESULT, LRESULT>> answers;
};

struct WindowServiceTest : ::testing::Test {
  void SetUp() override {
    window = InterfacePtr<TestWindow>::Adopt(TestWindow::Create(&log));
    ASSERT_TRUE(IsWindow(window->Window()));
    log.clear();
  }
  Log log;
  InterfacePtr<TestWindow> window;
};

TEST_F(WindowServiceTest, RegistersTheHostClassAndRoutesItsWindows) {
  WNDCLASSEXA found{sizeof found};
  EXPECT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "OstrelWindowClass", &found) ||
              GetClassInfoExA(nullptr, "OstrelWindowClass", &found));
  EXPECT_TRUE(RoutedWindows::Instance().IsRouted(window->Window()));
  EXPECT_EQ(RoutedWindows::Instance().ComponentOf(window->Window()), window->Unknown());
}

// What the window procedure does with the handler's answer.
TEST_F(WindowServiceTest, TheHandlersAnswerDecidesWhatFollows) {
  // Watched messages are logged under these names. One without an entry in answers is left to the
  // host, which the WM_SIZE and WM_CLOSE steps below rely on.
  window->watched = {{WM_SETTEXT, "settext"}, {WM_SIZE, "size"}, {WM_CLOSE, "close"}, {WM_USER + 5, "user"}};

  // S_OK: handled, the record's result is returned.
  window->answers[WM_USER + 5] = {S_OK, 42};
  EXPECT_EQ(SendMessageA(window->Window(), WM_USER + 5, 0, 0), 42);

  // OSTREL_S_PASSON: the window's own procedure (it sets the text).
  window->answers[WM_SETTEXT] = {OSTREL_S_PASSON, 0};
  SendMessageA(window->Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("passed on"));
  char text[32] = {};
  GetWindowTextA(window->Window(), text, sizeof text);
  EXPECT_STREQ(text, "passed on");

  // S_OK on WM_SETTEXT: the own procedure never sees it.
  window->answers[WM_SETTEXT] = {S_OK, TRUE};
  SendMessageA(window->Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("swallowed"));
  GetWindowTextA(window->Window(), text, sizeof text);
  EXPECT_STREQ(text, "passed on");

  // E_FAIL: the host's handling: WM_SIZE reaches IWindow, WM_CLOSE asks
  // QueryClose and does not destroy the window.
  log.clear();
  // The size travels in lParam, 120 in the low word and 80 in the high one, so the log shows
  // 120x80 although nobody resized the window.
  SendMessageA(window->Window(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
  SendMessageA(window->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(log, (Log{"window size", "window.sized 120x80", "window close", "window.queryclose 1"}));
  EXPECT_TRUE(IsWindow(window->Window()));

  // S_OK on WM_CLOSE: nothing more.
  window->answers[WM_CLOSE] = {S_OK, 0};
  log.clear();
  SendMessageA(window->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(log, (Log{"window close"}));
}

TEST_F(WindowServiceTest, ReflectsChildNotificationsToTheChildsHandler) {
  const HWND button = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, window->Window(),
                                      reinterpret_cast<HMENU>(7), nullptr, nullptr);
  InterfacePtr<RecordingHandler> child;
  MakeObject(child);
  // Attach puts another procedure in place of the button's own; the saved pointer shows both that
  // it changed and that Detach puts it back.
  const WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC));
  ASSERT_EQ(WindowService::Attach(button, static_cast<INativeMessageHandler*>(child.Get())), S_OK);
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC)), original);

  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  child->answers[WM_CTLCOLORBTN] = {S_OK, reinterpret_cast<LRESULT>(brush)};
  child->answers[WM_COMMAND] = {S_OK, 0};
  window->watched = {{WM_COMMAND, "command"}};
  child->seen.clear();

  // Taken by the child: the parent's handler never sees it.
  SendMessageA(window->Window(), WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  // A colour message is answered through its return value, so the child's brush has to come back
  // from the message sent to the parent.
  EXPECT_EQ(SendMessageA(window->Window(), WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(button)),
            reinterpret_cast<LRESULT>(brush));
  EXPECT_EQ(child->seen, (std::vector<UINT>{WM_COMMAND, WM_CTLCOLORBTN}));
  EXPECT_TRUE(log.empty());

  // Left by the child: the parent's handler gets it.
  child->answers.erase(WM_COMMAND);
  SendMessageA(window->Window(), WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(log, (Log{"window command"}));

  // A menu command carries no window and is not reflected.
  child->seen.clear();
  // lParam is 0 for a menu command; for a control's notification it holds the control's window,
  // which tells whose handler to ask.
  SendMessageA(window->Window(), WM_COMMAND, MAKEWPARAM(10001, 0), 0);
  EXPECT_TRUE(child->seen.empty());

  ASSERT_EQ(WindowService::Detach(button), S_OK);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC)), original);
  EXPECT_EQ(WindowService::Detach(button), E_FAIL);
  DestroyWindow(button);
  DeleteObject(brush);
}

// A combo box's component takes its own selection change (reflected from
// the parent); the same code sent by the combo box's list to the combo box
// itself is the list's, and the combo box needs it to close the list.
TEST_F(WindowServiceTest, AControlsOwnPartsNotifyTheControlNotItsComponent) {
  const HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_HASSTRINGS, 0, 0,
                                     150, 120, window->Window(), reinterpret_cast<HMENU>(9), nullptr, nullptr);
  for (const char* item : {"Dial-up modem", "Broadband", "Local network"}) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  InterfacePtr<RecordingHandler> component;
  MakeObject(component);
  // The component claims every WM_COMMAND it is given. Were the list's notification to the combo
  // box handed to it too, the combo box would miss it and the list would stay open.
  component->answers[WM_COMMAND] = {S_OK, 0};
  ASSERT_EQ(WindowService::Attach(combo, static_cast<INativeMessageHandler*>(component.Get())), S_OK);
  COMBOBOXINFO info{sizeof info};
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  // Needed to hit the last of the three rows in its middle: with a height of 16 the click lands at
  // y = 2 * 16 + 8 = 40.
  const LRESULT rowHeight = SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);

  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  component->seen.clear();
  // The user presses and releases the mouse on the last row of the list.
  const LPARAM lastRow = MAKELPARAM(10, 2 * rowHeight + rowHeight / 2);
  SendMessageA(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, lastRow);
  SendMessageA(info.hwndList, WM_LBUTTONUP, 0, lastRow);

  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  // The component still hears the combo box's own notifications.
  EXPECT_NE(std::find(component->seen.begin(), component->seen.end(), static_cast<UINT>(WM_COMMAND)),
            component->seen.end());

  WindowService::Detach(combo);
  DestroyWindow(combo);
}

TEST_F(WindowServiceTest, CreatesChildrenUnderTheNearestWindowedAncestor) {
  // A component under the window component.
  auto* holder = testsupport::FakeContainer::Create();
  // The fake container is linked both ways by hand: upwards through parent, downwards by Append.
  // It has no window of its own, so the new button must land under the test window.
  holder->parent = window.Get();
  window->Append(holder->AsUnknown());
  HWND child = nullptr;
  ASSERT_EQ(WindowService::Create(0, "BUTTON", WS_CHILD, 3, 0, holder->AsUnknown(), &child), S_OK);
  EXPECT_EQ(GetParent(child), window->Window());
  EXPECT_EQ(GetDlgCtrlID(child), 3);
  EXPECT_TRUE(RoutedWindows::Instance().IsRouted(child));
  EXPECT_EQ(WindowService::Destroy(child), S_OK);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(RoutedWindows::Instance().IsRouted(child));

  // A child window needs a windowed ancestor.
  auto* orphan = testsupport::FakeContainer::Create();
  // The variable still holds the handle destroyed above, so the null found afterwards proves that
  // a failing Create clears it.
  EXPECT_EQ(WindowService::Create(0, "BUTTON", WS_CHILD, 0, 0, orphan->AsUnknown(), &child), E_FAIL);
  EXPECT_EQ(child, nullptr);
  orphan->Release();
  window->RemoveAll();
  holder->Release();
}

// A window procedure that refuses its window and clears the thread's error:
// CreateWindowEx fails without one, as Wine's does when it cannot make a
// window at all.
LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning FALSE from WM_NCCREATE makes CreateWindowEx give up and return null; other messages
  // get the default handling.
  if (message != WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

TEST_F(WindowServiceTest, AWindowThatWasNotMadeIsAFailureEvenWithoutAnError) {
  WNDCLASSA refusing{};
  refusing.lpfnWndProc = RefuseCreation;
  refusing.hInstance = GetModuleHandleA(nullptr);
  refusing.lpszClassName = "RefusingTestClass";
  ASSERT_NE(RegisterClassA(&refusing), 0);
  // Starts as something other than null, so the check below shows that the failing call itself
  // cleared it.
  HWND made = reinterpret_cast<HWND>(1);
  SetLastError(ERROR_SUCCESS);
  // An error code of 0 turned into an HRESULT is S_OK, so the null window itself has to count as
  // the failure.
  EXPECT_TRUE(FAILED(WindowService::Create(0, "RefusingTestClass", WS_OVERLAPPED, 0, 0, window->Unknown(), &made)));
  EXPECT_EQ(made, nullptr);
  UnregisterClassA("RefusingTestClass", GetModuleHandleA(nullptr));
}

TEST_F(WindowServiceTest, AWindowDestroyedWithItsParentStopsBeingRouted) {
  InterfacePtr<RecordingHandler> child;
  MakeObject(child);
  const HWND button = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 50, 20, window->Window(), nullptr, nullptr,
                                      nullptr);
  WindowService::Attach(button, static_cast<INativeMessageHandler*>(child.Get()));
  // Copied before Destroy, so the last check asks about the same handle whatever the component
  // holds by then.
  const HWND top = window->Window();
  // Windows destroys child windows along with their parent, so the button's routing has to end
  // without a Detach call.
  WindowService::Destroy(top);
  EXPECT_FALSE(RoutedWindows::Instance().IsRouted(button));
  EXPECT_FALSE(RoutedWindows::Instance().IsRouted(top));
}

TEST_F(WindowServiceTest, ContainersOfAClassOfTheirOwnHostWindowlessComponentsAndSystemControlsDoNot) {
  WNDCLASSA own{};
  own.lpfnWndProc = &DefWindowProcA;
  own.hInstance = GetModuleHandleA(nullptr);
  own.lpszClassName = "OstrelTestContainerClass";
  RegisterClassA(&own);
  auto* container = testsupport::FakeContainer::Create();
  InterfacePtr<RecordingHandler> plain;
  MakeObject(plain);
  struct Case {
    const char* className;
    IUnknown* component;
    bool hosts;
  };
  // Under a class that is neither the host's nor the system's, the component decides: the
  // container hosts, the plain handler does not. BUTTON does not host even with a container, and
  // the host's own class hosts even with the plain handler.
  const Case cases[] = {{"OstrelTestContainerClass", container->AsUnknown(), true},
                        {"BUTTON", container->AsUnknown(), false},
                        {"OstrelTestContainerClass", static_cast<INativeMessageHandler*>(plain.Get()), false},
                        {"OstrelWindowClass", static_cast<INativeMessageHandler*>(plain.Get()), true}};
  for (const Case& c : cases) {
    const HWND child =
        CreateWindowExA(0, c.className, "", WS_CHILD, 0, 0, 10, 10, window->Window(), nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr) << c.className;
    WindowService::Attach(child, c.component);
    EXPECT_EQ(RoutedWindows::Instance().HostingOf(child) != nullptr, c.hosts) << c.className;
    WindowService::Detach(child);
    DestroyWindow(child);
  }
  container->Release();
}

TEST(HostServicesFaces, TheApplicationServicesAnswerEveryWindowingFace) {
  InterfacePtr<ApplicationServices> services;
  ASSERT_EQ(MakeObject(services), S_OK);
  ASSERT_EQ(services->Open(), S_OK);
  for (const GUID* face : {&IID_IPaintService, &IID_IMouseCaptureService, &IID_IDeferredGeometryService,
                           &IID_ITooltipService, &IID_IFocusManager, &IID_IContextMenuService, &IID_ICursorService,
                           &IID_IWindowService}) {
    InterfacePtr<IUnknown> answered;
    ASSERT_EQ(services->QueryInterface(*face, reinterpret_cast<void**>(answered.Receive())), S_OK);
    // Going back from the face to IHostServices must end at the same object, not at a helper with
    // an identity of its own.
    InterfacePtr<IHostServices> back;
    EXPECT_EQ(back.QueryFrom(answered.Get()), S_OK);
    // An object with several interfaces has several IUnknown bases at different addresses; both
    // sides go through IHostServices so that the same one is compared.
    EXPECT_EQ(static_cast<IUnknown*>(back.Get()), static_cast<IUnknown*>(static_cast<IHostServices*>(services.Get())));
  }
  services->Close();
}

}  // namespace

// The record a video window asks for: the host window of a windowless
// component, and of the registered main window for none. The host's shutdown drops the registration.
TEST_F(WindowServiceTest, TheHostWindowRecordNamesTheNativeWindowAboveAComponent) {
  InterfacePtr<WindowingServices> services;
  MakeObject(services);
  InterfacePtr<IHostWindowService> hostWindows;
  ASSERT_EQ(hostWindows.QueryFrom(static_cast<IPaintService*>(services.Get())), S_OK);
  hosttest::Widget* outer = hosttest::Widget::Add(window.Get(), "outer", {10, 10, 90, 60}, &log);
  hosttest::Widget* inner = hosttest::Widget::Add(outer, "inner", {5, 5, 20, 20}, &log);

  HostWindowRecord record{};
  // A leftover value, to show that the call clears the reserved fields and does not merely fill in
  // the window.
  record.reserved[7] = 99;
  EXPECT_EQ(hostWindows->GetHostWindowInfo(inner->Unknown(), &record), S_OK);
  EXPECT_EQ(record.window, window->Window());
  EXPECT_EQ(record.reserved[7], 0u);

  EXPECT_EQ(hostWindows->GetHostWindowInfo(nullptr, &record), E_FAIL) << "no main window registered yet";
  // The record still named the test window from the call before, so the failed call must have
  // reset it.
  EXPECT_EQ(record.window, nullptr);
  EXPECT_EQ(hostWindows->RegisterMainWindow(window->Unknown()), S_OK);
  EXPECT_EQ(hostWindows->GetHostWindowInfo(nullptr, &record), S_OK);
  EXPECT_EQ(record.window, window->Window());

  EXPECT_EQ(hostWindows->GetHostWindowInfo(outer->Unknown(), nullptr), E_POINTER);
  EXPECT_EQ(hostWindows->RegisterMainWindow(nullptr), E_INVALIDARG);

  // Reset is static and hostWindows stays alive, so the failure that follows comes from the
  // dropped registration and not from a service that is gone.
  WindowingServices::Reset();
  EXPECT_EQ(hostWindows->GetHostWindowInfo(nullptr, &record), E_FAIL);
}
