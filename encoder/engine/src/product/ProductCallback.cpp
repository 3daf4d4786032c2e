/*
 * Wraps work for the host's dispatch queue so that it runs at most once, and only while the shared
 * link is uncut.
 */
#include "engine/ProductCallback.h"

void CallbackLink::RunIfLinked(const std::function<void()>& work) {
  // Held while the work runs, so Cut on another thread waits for it; being recursive, it lets the
  // work itself call Cut.
  std::lock_guard<RecursiveMutex> guard(lock_);
  if (linked_ && work) work();
}

void CallbackLink::Cut() {
  std::lock_guard<RecursiveMutex> guard(lock_);
  linked_ = false;
}

InterfacePtr<IDispatchCallback> ProductCallback::Create(std::shared_ptr<CallbackLink> link,
                                                        std::function<void()> work) {
  return InterfacePtr<IDispatchCallback>(new (std::nothrow) ProductCallback(std::move(link), std::move(work)));
}

HRESULT ProductCallback::Run() {
  if (!work_) return S_FALSE;  // runs once
  const auto work = std::move(work_);
  // Cleared before the work runs, so a nested Run returns S_FALSE.
  work_ = nullptr;
  link_->RunIfLinked(work);
  return S_OK;
}
