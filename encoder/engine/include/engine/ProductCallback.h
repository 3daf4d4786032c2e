#pragma once
// Work the product posts to the host's dispatch service, run once on the GUI
// thread. The callback reaches the product through a link that the product
// cuts when it goes: a callback that the host runs, or drops, only later
// then does nothing. (A callback holding the product itself would keep it,
// and its threads, alive for as long as the host keeps the callback, which
// may be past the DLL's unloading.)
#include <functional>
#include <memory>
#include <mutex>

#include "core/util/RecursiveMutex.h"
#include "foundation/RefObject.h"
#include "interfaces/DispatchService.h"

class CallbackLink {
 public:
  // Runs `work` unless the link was cut; the link stays whole meanwhile.
  void RunIfLinked(const std::function<void()>& work);
  // Once this returns no callback's work runs any more.
  void Cut();

 private:
  RecursiveMutex lock_;  // work may itself release the product
  bool linked_ = true;
};

class ProductCallback final : public RefObject<IDispatchCallback> {
 public:
  static InterfacePtr<IDispatchCallback> Create(std::shared_ptr<CallbackLink> link, std::function<void()> work);

  HRESULT STDMETHODCALLTYPE Run() override;

 private:
  ProductCallback(std::shared_ptr<CallbackLink> link, std::function<void()> work)
      : link_(std::move(link)), work_(std::move(work)) {}

  std::shared_ptr<CallbackLink> link_;
  std::function<void()> work_;
};
