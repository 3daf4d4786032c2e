/*
 * Creates and destroys native windows for components and keeps RoutedWindows in step with them.
 * Create makes sure the host's class exists, finds the parent through the component's ancestors,
 * makes the window, adds it to the routing and then tells the observer. Destroy goes the other
 * way, leaving the routing before the window goes. Attach and Detach change the routing alone and
 * leave the window itself as it is.
 */
#include "windows/WindowService.h"

#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "core/windows/HostWindow.h"
#include "routing/RoutedWindows.h"

namespace {

HINSTANCE HostModule() {
  HMODULE module = nullptr;
  // Looking the module up by an address inside it gives the binary that holds this code, even when
  // that is a DLL and not the executable. The reference count stays unchanged, so the handle needs
  // no FreeLibrary.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&HostModule), &module);
  return module;
}

// The window of the nearest ancestor component that owns one, or null.
HWND AncestorWindow(IUnknown* component) {
  InterfacePtr<IUnknown> host;
  if (!component || FAILED(FindHostWindow(component, host.Receive()))) return nullptr;
  return NativeWindowOf(host.Get());
}

// A local static is built on first use, so the observer can be set whatever the order of static
// initialisation.
std::function<void(IUnknown*, HWND)>& TopLevelObserver() {
  static std::function<void(IUnknown*, HWND)> observer;
  return observer;
}

}  // namespace

void WindowService::SetTopLevelObserver(std::function<void(IUnknown* component, HWND window)> observer) {
  TopLevelObserver() = std::move(observer);
}

HRESULT WindowService::RegisterHostClass() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExA(HostModule(), kClassName, &windowClass)) return S_OK;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &DefWindowProcA;
  windowClass.hInstance = HostModule();
  windowClass.hCursor = nullptr;  // the cursor service answers WM_SETCURSOR
  windowClass.hbrBackground = nullptr;  // the host paints every pixel
  windowClass.lpszClassName = kClassName;
  // A registration that got in after the check above counts as success, since the class is there
  // either way.
  if (RegisterClassExA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return S_OK;
  return LastErrorResult();
}

HRESULT WindowService::Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1,
                              ULONG_PTR value2, IUnknown* component, HWND* window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (!component) return E_INVALIDARG;
  // Windows compares class names without regard to case, so "ostrelwindowclass" must also take the
  // path that registers the class first.
  const bool hostClass = !className || !*className || lstrcmpiA(className, kClassName) == 0;
  if (hostClass) {
    const HRESULT hr = RegisterHostClass();
    if (FAILED(hr)) return hr;
  }
  const HWND parent = AncestorWindow(component);
  // A child window can't exist without a parent; a top-level window may go on with null and then
  // has no owner.
  if ((style & WS_CHILD) && !parent) return E_FAIL;
  const HWND made =
      CreateWindowExA(exStyle, hostClass ? kClassName : className, "", style, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(value1), HostModule(), reinterpret_cast<void*>(value2));
  if (!made) return LastErrorResult();
  // Messages sent during CreateWindowExA, such as WM_CREATE, come before this line, so routing
  // doesn't yet know the window then.
  RoutedWindows::Instance().Add(made, component);
  *window = made;
  // Called last, so the observer finds the window already routed and the out parameter set.
  if (!(style & WS_CHILD) && TopLevelObserver()) TopLevelObserver()(component, made);
  return S_OK;
}

HRESULT WindowService::Destroy(HWND window) {
  if (!IsWindow(window)) return E_INVALIDARG;
  // The component is on its way out: its handler sees no more messages.
  RoutedWindows::Instance().Remove(window);
  return DestroyWindow(window) ? S_OK : LastErrorResult();
}

HRESULT WindowService::Attach(HWND window, IUnknown* component) {
  if (!IsWindow(window) || !component) return E_INVALIDARG;
  RoutedWindows::Instance().Add(window, component);
  return S_OK;
}

HRESULT WindowService::Detach(HWND window) {
  // E_FAIL means that the routing had nothing to remove for this window.
  return RoutedWindows::Instance().Remove(window) ? S_OK : E_FAIL;
}
