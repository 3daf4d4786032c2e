#pragma once
// The window-cycling service: knows the product that hands itself over at
// start-up, until the host lets go of its services. It holds no reference:
// the product's own shutdown waits for its last reference, and this service
// lives as long as the host.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ProductServices.h"

class WindowCyclingService final : public MultiInterfaceObject<IWindowCycling> {
 public:
  // A later product replaces the one kept.
  HRESULT STDMETHODCALLTYPE SetProduct(IUnknown* product) override;
  IUnknown* Product() const { return product_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override { product_ = nullptr; }

 private:
  IUnknown* product_ = nullptr;
};
