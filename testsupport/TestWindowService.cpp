/*
 * Stands in for the host's window service with real windows under a hidden top window. Create and
 * Attach replace a window's procedure with RouteMessage and record its component and former
 * procedure in one shared table; Destroy and Detach undo this. A message is offered first to the
 * child that it notifies about, then to the window's own component, and last to the former
 * procedure. Calls are logged for the test to check.
 */
#include "TestWindowService.h"

#include "core/com/Result.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/NativeWindow.h"
#include "windows/ChildNotifications.h"

namespace testsupport {

namespace {

constexpr char kTopWindowClass[] = "OstrelTestTopWindow";

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  // Finds the module that holds this code, be it a program or a DLL. The reference count is left
  // alone, so there is nothing to free.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&ThisModule), &module);
  return module;
}

// The handler's answer: true when it took the message.
bool Deliver(IUnknown* component, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  InterfacePtr<INativeMessageHandler> handler;
  if (!component || FAILED(handler.QueryFrom(component))) return false;
  NativeMessage record{message, wParam, lParam, 0};
  // Only S_OK counts as taken: S_FALSE, like a failure, lets the message go on to the next in
  // line.
  if (handler->HandleMessage(&record) != S_OK) return false;
  *result = record.result;
  return true;
}

}  // namespace

// Static because window procedures have no service object at hand; the table is thus shared by
// every service in the module.
std::map<HWND, TestWindowService::Routed>& TestWindowService::Routes() {
  static std::map<HWND, Routed> routes;
  return routes;
}

TestWindowService::TestWindowService(IUnknown* fallback) : fallback_(fallback) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &TopWindowProc;
  windowClass.hInstance = ThisModule();
  windowClass.lpszClassName = kTopWindowClass;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassA(&windowClass);  // fails harmlessly when already registered
  top_ = CreateWindowExA(0, kTopWindowClass, "native test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 400, 300,
                         nullptr, nullptr, ThisModule(), nullptr);
}

TestWindowService::~TestWindowService() {
  if (top_) DestroyWindow(top_);
}

HRESULT TestWindowService::InnerQueryInterface(REFIID iid, void** out) {
  const HRESULT hr = MultiInterfaceObject::InnerQueryInterface(iid, out);
  // The service's own interfaces come first. The fallback is asked only for one it lacks, and
  // other errors are returned as they are.
  if (hr != E_NOINTERFACE || !fallback_.IsSet()) return hr;
  return fallback_->QueryInterface(iid, out);
}

HRESULT TestWindowService::Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR, ULONG_PTR,
                                  IUnknown* component, HWND* window) {
  if (!window || !className) return E_INVALIDARG;
  *window = nullptr;
  calls.push_back(std::string("create ") + className);
  // A failure set by the test is used once: the exchange returns it and puts S_OK back, so the
  // next Create works. The call is logged all the same.
  if (FAILED(failNextCreate)) return std::exchange(failNextCreate, S_OK);
  // Made with no size or position. The component is not routed yet, so messages sent during
  // creation reach only the class's own procedure.
  const HWND made = CreateWindowExA(exStyle, className, "", style, 0, 0, 0, 0, ParentWindowFor(component), nullptr,
                                    ThisModule(), nullptr);
  if (!made) return LastErrorResult();
  Route(made, component);
  *window = made;
  return S_OK;
}

HRESULT TestWindowService::Destroy(HWND window) {
  calls.push_back("destroy");
  // Unrouted first, so the component gets none of the messages that DestroyWindow sends to the
  // window.
  Unroute(window);
  return DestroyWindow(window) ? S_OK : E_FAIL;
}

HRESULT TestWindowService::Attach(HWND window, IUnknown* component) {
  calls.push_back("attach");
  if (!IsWindow(window)) return E_INVALIDARG;
  Route(window, component);
  return S_OK;
}

HRESULT TestWindowService::Detach(HWND window) {
  calls.push_back("detach");
  if (!Routes().count(window)) return E_FAIL;
  Unroute(window);
  return S_OK;
}

IUnknown* TestWindowService::ComponentOf(HWND window) const {
  const auto found = Routes().find(window);
  return found != Routes().end() ? found->second.component : nullptr;
}

// Climbs from the component through its parents and takes the first that has a window; parents
// without one are skipped. With none found, the top window serves.
HWND TestWindowService::ParentWindowFor(IUnknown* component) const {
  InterfacePtr<IOstrelComponent> current;
  current.QueryFrom(component);
  while (current.IsSet()) {
    InterfacePtr<IComponentContainer> parent;
    if (FAILED(current->GetParent(parent.Receive())) || !parent.IsSet()) break;
    InterfacePtr<INativeWindow> native;
    if (SUCCEEDED(native.QueryFrom(parent.Get())) && native->GetWindow()) return native->GetWindow();
    current.QueryFrom(parent.Get());
  }
  return top_;
}

void TestWindowService::Route(HWND window, IUnknown* component) {
  // The former procedure is kept, both to pass on messages that the component leaves and to be put
  // back by Unroute.
  const auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RouteMessage)));
  Routes()[window] = {component, original};
}

void TestWindowService::Unroute(HWND window) {
  const auto found = Routes().find(window);
  // A window that has no route is left as it is, so Destroy also works on windows never routed.
  if (found == Routes().end()) return;
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
  Routes().erase(found);
}

// Offers a notification sent to a parent to the component of the child it came from. False when no
// other routed window sent it or its component did not take it, so that the parent handles it.
bool TestWindowService::Reflect(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const HWND sender = NotifyingChild(parent, message, wParam, lParam);
  const auto found = Routes().find(sender);
  if (!sender || sender == parent || found == Routes().end()) return false;
  return Deliver(found->second.component, message, wParam, lParam, result);
}

LRESULT CALLBACK TestWindowService::RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = Routes().find(window);
  if (found == Routes().end()) return DefWindowProcA(window, message, wParam, lParam);
  // A copy, since a handler may detach or destroy the window and so erase the entry; the former
  // procedure is still needed below.
  const Routed routed = found->second;
  LRESULT result = 0;
  if (Reflect(window, message, wParam, lParam, &result)) return result;
  if (Deliver(routed.component, message, wParam, lParam, &result)) return result;
  return CallWindowProcA(routed.original, window, message, wParam, lParam);
}

LRESULT CALLBACK TestWindowService::TopWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The top window has no component of its own, so it only reflects its children's notifications
  // and leaves the rest to the system.
  LRESULT result = 0;
  if (Reflect(window, message, wParam, lParam, &result)) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace testsupport
