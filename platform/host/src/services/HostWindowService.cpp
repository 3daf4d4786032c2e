/*
 * Remembers the main window the product names, and finds a component's native window: its own
 * first, otherwise that of the host window found for it.
 */
#include "services/HostWindowService.h"

#include "core/windows/HostWindow.h"

HRESULT HostWindowService::RegisterMainWindow(IUnknown* component) {
  mainWindow_ = component;
  return S_OK;
}

HRESULT HostWindowService::GetHostWindowInfo(IUnknown* component, HostWindowInfo* info) {
  if (!component || !info) return E_INVALIDARG;
  *info = HostWindowInfo{};
  HWND window = NativeWindowOf(component);
  if (!window) {
    InterfacePtr<IUnknown> host;
    if (FAILED(FindHostWindow(component, host.Receive()))) return E_FAIL;
    window = NativeWindowOf(host.Get());
  }
  info->window = window;
  return window ? S_OK : E_FAIL;
}
