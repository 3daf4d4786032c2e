/*
 * Runs the posted work once, then drops first the work and then the product reference; later calls
 * return S_FALSE.
 */
#include "engine/ProductCallback.h"

InterfacePtr<IDispatchCallback> ProductCallback::Create(IUnknown* product, std::function<void()> work) {
  return InterfacePtr<IDispatchCallback>(new (std::nothrow) ProductCallback(product, std::move(work)));
}

HRESULT ProductCallback::Run() {
  if (!product_.IsSet()) return S_FALSE;  // runs once
  if (work_) work_();
  work_ = nullptr;
  product_.Release();
  return S_OK;
}
