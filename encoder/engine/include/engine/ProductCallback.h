#pragma once
// Work the product posts to the host's dispatch service: run once on the GUI
// thread. It holds the product while it waits in the queue and lets go of it
// on the GUI thread once it has run, so the product's last reference never
// goes on the thread that posted it (which may be the product's own worker).
#include <functional>

#include "foundation/RefObject.h"
#include "interfaces/DispatchService.h"

class ProductCallback final : public RefObject<IDispatchCallback> {
 public:
  static InterfacePtr<IDispatchCallback> Create(IUnknown* product, std::function<void()> work);

  HRESULT STDMETHODCALLTYPE Run() override;

 private:
  ProductCallback(IUnknown* product, std::function<void()> work) : product_(product), work_(std::move(work)) {}

  InterfacePtr<IUnknown> product_;
  std::function<void()> work_;
};
