/*
 * Pairs each waiting callback with one posted window message.
 */
#include "services/DispatchQueue.h"

#include "interfaces/DispatchService.h"

HRESULT DispatchQueue::Post(IUnknown* callback) {
  if (callback == nullptr) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  // Queued before the message goes out; the lock keeps it last, so pop_back below takes back this
  // very callback.
  pending_.emplace_back(callback);
  const HRESULT hr = window_.Post(kRunMessage);
  if (FAILED(hr)) pending_.pop_back();
  return hr;
}

void DispatchQueue::RunNext() {
  InterfacePtr<IUnknown> callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.empty()) return;
    callback = std::move(pending_.front());
    pending_.pop_front();
  }
  InterfacePtr<IDispatchCallback> run;
  if (SUCCEEDED(run.QueryFrom(callback.Get()))) run->Run();
}

void DispatchQueue::Clear() {
  // Declared before the lock, so the callbacks are released once the mutex is free and may post
  // again.
  std::deque<InterfacePtr<IUnknown>> pending;
  std::lock_guard<std::mutex> lock(mutex_);
  pending.swap(pending_);
}
