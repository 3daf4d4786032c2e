/*
 * Remembers one window handle and fills host-window records from it, or from the host of a given
 * component.
 */
#include "windows/MainWindowRegistration.h"

#include "core/com/InterfacePtr.h"
#include "core/windows/HostWindow.h"

MainWindowRegistration& MainWindowRegistration::Instance() {
  static MainWindowRegistration registration;
  return registration;
}

HRESULT MainWindowRegistration::Register(IUnknown* window) {
  if (!window) return E_INVALIDARG;
  HWND handle = NativeWindowOf(window);
  if (!handle) return E_FAIL;
  window_ = handle;
  return S_OK;
}

HRESULT MainWindowRegistration::FillRecord(IUnknown* component, HostWindowRecord* record) const {
  if (!record) return E_POINTER;
  *record = HostWindowRecord{};
  HWND handle = nullptr;
  if (component) {
    InterfacePtr<IUnknown> host;
    // A failed lookup leaves the handle null, so a component without a host window gets E_FAIL and
    // a cleared record, never the main window's handle.
    if (SUCCEEDED(FindHostWindow(component, host.Receive()))) handle = NativeWindowOf(host.Get());
  } else if (window_ && IsWindow(window_)) {
    // The main window is itself the window that hosts its contents.
    handle = window_;
  }
  if (!handle) return E_FAIL;
  record->window = handle;
  return S_OK;
}
