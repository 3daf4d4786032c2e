#pragma once
// The window-cycling service: keeps the product that hands itself over at
// start-up, until the host lets go of its services.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ProductServices.h"

class WindowCyclingService final : public MultiInterfaceObject<IWindowCycling> {
 public:
  // A later product replaces the one kept.
  HRESULT STDMETHODCALLTYPE SetProduct(IUnknown* product) override;
  IUnknown* Product() const { return product_.Get(); }

 protected:
  void STDMETHODCALLTYPE Shutdown() override { product_.Release(); }

 private:
  InterfacePtr<IUnknown> product_;
};
