#pragma once
// The window-cycling service the product hands itself to at start-up. This
// host cycles no windows for a product, so the hand-over is checked and
// nothing is kept: a kept reference would also hold the product past its
// shutdown, which waits for its last reference.
#include "core/com/AggregatableObject.h"
#include "interfaces/ProductServices.h"

class WindowCyclingService final : public MultiInterfaceObject<IWindowCycling> {
 public:
  HRESULT STDMETHODCALLTYPE SetProduct(IUnknown* product) override;
};
