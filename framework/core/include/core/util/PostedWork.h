#pragma once
// Work handed to the GUI thread through the dispatch service: it runs once,
// and keeps its owner alive until it ran.
#include <functional>
#include <utility>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/DispatchService.h"

class PostedWork final : public MultiInterfaceObject<IDispatchCallback> {
 public:
  PostedWork(IUnknown* owner, std::function<void()> work) : owner_(owner), work_(std::move(work)) {}

  // S_FALSE once the work ran.
  HRESULT STDMETHODCALLTYPE Run() override {
    if (!work_) return S_FALSE;
    const auto work = std::move(work_);
    work_ = nullptr;
    work();
    return S_OK;
  }

 private:
  InterfacePtr<IUnknown> owner_;
  std::function<void()> work_;
};
