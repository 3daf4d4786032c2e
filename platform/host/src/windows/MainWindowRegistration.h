#pragma once
// The native window of the component the product registered as its main
// window, and the host-window record of a component. Only the handle is
// kept: a reference would keep the main window alive past its close, and
// the product's shutdown waits for it to go. GUI thread.
#include <windows.h>

#include "interfaces/HostWindowService.h"

class MainWindowRegistration {
 public:
  static MainWindowRegistration& Instance();

  // E_INVALIDARG for no component, E_FAIL for one without a native window.
  HRESULT Register(IUnknown* window);
  void Clear() { window_ = nullptr; }
  // A null component stands for the registered main window while it exists.
  HRESULT FillRecord(IUnknown* component, HostWindowRecord* record) const;

 private:
  HWND window_ = nullptr;
};
