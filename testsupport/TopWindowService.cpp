/*
 * Creates top-level windows of a class whose window procedure looks up the window's component in a
 * shared map and offers it the message. Create adds the entry and Destroy removes it, so routing
 * lasts between the two.
 */
#include "TopWindowService.h"

#include "core/com/Result.h"
#include "interfaces/NativeWindow.h"

namespace testsupport {

// Static, since the window procedure receives a window handle and no service object; the plain
// pointers hold no reference to the components.
std::map<HWND, IUnknown*>& TopWindowService::Routes() {
  static std::map<HWND, IUnknown*> routes;
  return routes;
}

TopWindowService::TopWindowService(IUnknown* fallback) : fallback_(fallback) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &RouteMessage;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OstrelWindowClass";
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassA(&windowClass);  // fails harmlessly when already registered
}

HRESULT TopWindowService::InnerQueryInterface(REFIID iid, void** out) {
  const HRESULT hr = MultiInterfaceObject::InnerQueryInterface(iid, out);
  if (hr != E_NOINTERFACE || !fallback_.IsSet()) return hr;
  return fallback_->QueryInterface(iid, out);
}

HRESULT TopWindowService::Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR, ULONG_PTR,
                                 IUnknown* component, HWND* window) {
  if (!window || !className) return E_INVALIDARG;
  *window = CreateWindowExA(exStyle, className, "", style, 100, 100, 200, 150, nullptr, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
  if (!*window) return LastErrorResult();
  // Messages sent while CreateWindowExA runs, such as WM_CREATE, find no entry yet and get the
  // default procedure.
  Routes()[*window] = component;
  return S_OK;
}

HRESULT TopWindowService::Destroy(HWND window) {
  // Erased first, so WM_DESTROY, sent inside DestroyWindow, no longer reaches the component.
  Routes().erase(window);
  return DestroyWindow(window) ? S_OK : E_FAIL;
}

LRESULT CALLBACK TopWindowService::RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = Routes().find(window);
  InterfacePtr<INativeMessageHandler> handler;
  if (found != Routes().end() && SUCCEEDED(handler.QueryFrom(found->second))) {
    NativeMessage record{message, wParam, lParam, 0};
    // Any other result, even S_FALSE, falls through to the default procedure.
    if (handler->HandleMessage(&record) == S_OK) return record.result;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace testsupport
