#include "ObserverDelivery.h"

#include <algorithm>

namespace {

// The delivery thread outlives any one binding: this DLL stays loaded to the
// end of the process, whoever frees it, so the thread never runs unmapped code.
void KeepModuleLoaded() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(&KeepModuleLoaded), &self);
}

}  // namespace

HRESULT ObserverDelivery::Add(IUnknown* observer) {
  if (!observer) return E_POINTER;
  InterfacePtr<IUnknown> identity;
  InterfacePtr<IKSOLogObserver> face;
  HRESULT hr = identity.QueryFrom(observer);
  if (SUCCEEDED(hr)) hr = face.QueryFrom(observer);
  if (FAILED(hr)) return hr;
  std::lock_guard<std::mutex> guard(lock_);
  if (!started_) {
    KeepModuleLoaded();
    std::thread(&ObserverDelivery::Run, this).detach();
    started_ = true;
  }
  observers_.push_back({identity.Get(), face});
  return S_OK;
}

HRESULT ObserverDelivery::Remove(IUnknown* observer) {
  if (!observer) return E_POINTER;
  InterfacePtr<IUnknown> identity;
  if (FAILED(identity.QueryFrom(observer))) return S_FALSE;
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = std::find_if(observers_.begin(), observers_.end(),
                                  [&](const Registered& entry) { return entry.identity == identity.Get(); });
  if (found == observers_.end()) return S_FALSE;
  observers_.erase(found);
  return S_OK;
}

void ObserverDelivery::Submit(ObservedMessage message) {
  {
    std::unique_lock<std::mutex> guard(lock_);
    if (observers_.empty()) return;
    if (queue_.size() >= kQueueBound && GetCurrentThreadId() != deliveryThread_) {
      delivered_.wait_for(guard, std::chrono::milliseconds(kFullWaitMilliseconds),
                          [&] { return queue_.size() < kQueueBound; });
    }
    queue_.push_back(std::move(message));
    ++submitted_;
  }
  queued_.notify_one();
}

bool ObserverDelivery::Drain(DWORD milliseconds) {
  std::unique_lock<std::mutex> guard(lock_);
  const uint64_t target = submitted_;
  return delivered_.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return done_ >= target; });
}

void ObserverDelivery::Run() {
  std::unique_lock<std::mutex> guard(lock_);
  deliveryThread_ = GetCurrentThreadId();
  for (;;) {
    queued_.wait(guard, [&] { return !queue_.empty(); });
    ObservedMessage message = std::move(queue_.front());
    queue_.pop_front();
    // Held for the call: an observer that unregisters meanwhile stays alive
    // until its last message has been handed over.
    std::vector<InterfacePtr<IKSOLogObserver>> listeners;
    listeners.reserve(observers_.size());
    for (const Registered& entry : observers_) listeners.push_back(entry.observer);
    guard.unlock();
    for (const auto& listener : listeners) {
      listener->OnLogMessage(message.source.c_str(), message.level, message.area, message.areaName.c_str(),
                             message.time, 0, message.text.c_str(), message.job.c_str());
    }
    listeners.clear();
    guard.lock();
    ++done_;
    delivered_.notify_all();
  }
}
