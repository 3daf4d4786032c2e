#include "windows/MainWindowRegistration.h"

#include "core/windows/HostWindow.h"

MainWindowRegistration& MainWindowRegistration::Instance() {
  static MainWindowRegistration registration;
  return registration;
}

HRESULT MainWindowRegistration::Register(IUnknown* window) {
  if (!window) return E_INVALIDARG;
  window_ = InterfacePtr<IUnknown>(window);
  return S_OK;
}

HRESULT MainWindowRegistration::FillRecord(IUnknown* component, HostWindowRecord* record) const {
  if (!record) return E_POINTER;
  *record = HostWindowRecord{};
  HWND handle = nullptr;
  if (component) {
    InterfacePtr<IUnknown> host;
    if (SUCCEEDED(FindHostWindow(component, host.Receive()))) handle = NativeWindowOf(host.Get());
  } else if (window_.IsSet()) {
    // The main window is itself the window that hosts its contents.
    handle = NativeWindowOf(window_.Get());
  }
  if (!handle) return E_FAIL;
  record->window = handle;
  return S_OK;
}
