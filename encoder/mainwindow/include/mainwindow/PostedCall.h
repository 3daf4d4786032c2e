#pragma once
// Work handed to the GUI thread through the dispatch service: a callback
// object that runs a function once and holds its owner until it is released.
#include <functional>

#include "core/com/InterfacePtr.h"
#include "foundation/RefObject.h"
#include "interfaces/DispatchService.h"

class PostedCall final : public RefObject<IDispatchCallback> {
 public:
  // Empty when it cannot be made.
  static InterfacePtr<IDispatchCallback> Make(IUnknown* owner, std::function<void()> work) {
    return InterfacePtr<IDispatchCallback>(new (std::nothrow) PostedCall(owner, std::move(work)));
  }
  HRESULT STDMETHODCALLTYPE Run() override {
    if (work_) work_();
    return S_OK;
  }

 private:
  PostedCall(IUnknown* owner, std::function<void()> work) : owner_(owner), work_(std::move(work)) {}
  InterfacePtr<IUnknown> owner_;
  std::function<void()> work_;
};
