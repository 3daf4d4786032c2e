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
    if (!HasRoom() && GetCurrentThreadId() != deliveryThread_) {
      room_.wait_for(guard, std::chrono::milliseconds(kFullWaitMilliseconds), [&] { return HasRoom(); });
    }
    queuedBytes_ += message.Bytes();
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
  std::deque<ObservedMessage> batch;
  for (;;) {
    queued_.wait(guard, [&] { return !queue_.empty(); });
    // All that waits, at once: taken one by one, each message made the
    // delivery thread queue for the lock behind every writer.
    batch.swap(queue_);
    size_t bytes = 0;
    for (const ObservedMessage& message : batch) bytes += message.Bytes();
    // One waiting writer per place freed in the queue.
    for (size_t freed = 0; freed < batch.size(); ++freed) room_.notify_one();
    // Held for the calls: an observer that unregisters meanwhile stays alive
    // until the last message of the batch has been handed over.
    std::vector<InterfacePtr<IKSOLogObserver>> listeners;
    listeners.reserve(observers_.size());
    for (const Registered& entry : observers_) listeners.push_back(entry.observer);
    guard.unlock();
    for (const ObservedMessage& message : batch) {
      for (const auto& listener : listeners) {
        listener->OnLogMessage(message.source.c_str(), message.level, message.area, message.areaName.c_str(),
                               message.time, 0, message.text.c_str(), message.job.c_str());
      }
    }
    listeners.clear();
    const size_t delivered = batch.size();
    batch.clear();
    guard.lock();
    // The batch's texts count against the bound until they are handed over.
    queuedBytes_ -= bytes;
    done_ += delivered;
    if (bytes != 0) room_.notify_all();
    delivered_.notify_all();
  }
}
