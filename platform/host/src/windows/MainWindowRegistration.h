#pragma once
// The window the product registered as its main window, held until the host
// shuts down, and the host-window record of a component. GUI thread.
#include "core/com/InterfacePtr.h"
#include "interfaces/HostWindowService.h"

class MainWindowRegistration {
 public:
  static MainWindowRegistration& Instance();

  HRESULT Register(IUnknown* window);
  void Clear() { window_.Release(); }
  // A null component stands for the registered main window.
  HRESULT FillRecord(IUnknown* component, HostWindowRecord* record) const;

 private:
  InterfacePtr<IUnknown> window_;
};
