#pragma once
// The host-window service (a face of the host services): the product names
// its main window, and a component learns which native window hosts it.
#include "ComSupport.h"
#include "interfaces/HostWindowService.h"

class HostWindowService final : public MultiInterfaceObject<IHostWindowService> {
 public:
  // Kept, not held: the main window belongs to the root container.
  HRESULT STDMETHODCALLTYPE RegisterMainWindow(IUnknown* component) override;
  // The native window of the component's nearest ancestor that has one
  // (the component's own when it has one); the other values are 0. E_FAIL
  // for a component outside any native window.
  HRESULT STDMETHODCALLTYPE GetHostWindowInfo(IUnknown* component, HostWindowInfo* info) override;

  IUnknown* MainWindow() const { return mainWindow_; }

 private:
  IUnknown* mainWindow_ = nullptr;
};
