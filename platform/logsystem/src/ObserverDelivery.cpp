#include "ObserverDelivery.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <new>
#include <thread>

#include "logsystem/LogRecords.h"

namespace {

HANDLE QueueHeap() {
  static const HANDLE heap = HeapCreate(0, 0, 0);
  return heap;
}

// The delivery thread outlives any one binding: this DLL stays loaded to the
// end of the process, whoever frees it, so the thread never runs unmapped code.
void KeepModuleLoaded() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(&KeepModuleLoaded), &self);
}

}  // namespace

void* AllocateQueuedText(size_t bytes) {
  void* block = QueueHeap() ? HeapAlloc(QueueHeap(), 0, bytes) : nullptr;
  if (!block) throw std::bad_alloc();
  return block;
}

void FreeQueuedText(void* block) {
  if (block) HeapFree(QueueHeap(), 0, block);
}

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

bool ObserverDelivery::HasRoom(size_t bytes) const {
  return queue_.size() + writing_ < kQueueBound && (queuedBytes_ == 0 || queuedBytes_ + bytes <= kLogQueueByteBound);
}

void ObserverDelivery::WakeFirstWaiter() {
  if (!waiters_.empty()) waiters_.front()->turn.notify_one();
}

void ObserverDelivery::WaitForRoom(std::unique_lock<std::mutex>& guard, size_t bytes) {
  Waiter self;
  waiters_.push_back(&self);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLogFullWaitMilliseconds);
  while (waiters_.front() != &self || !HasRoom(bytes)) {
    if (self.turn.wait_until(guard, deadline) == std::cv_status::timeout) break;
  }
  const bool first = waiters_.front() == &self;
  waiters_.erase(std::find(waiters_.begin(), waiters_.end(), &self));
  // The next in line: its turn to look for room, whether this one found it or not.
  if (first) WakeFirstWaiter();
}

void ObserverDelivery::Submit(ObservedMessage message, size_t textLength,
                              const std::function<void(char* room)>& writeText) {
  const size_t bytes = message.Bytes() + textLength;
  {
    std::unique_lock<std::mutex> guard(lock_);
    if (observers_.empty()) return;
    // A drop not yet reported means the observers are behind: waiting again
    // would only hold up every writer, the GUI thread among them.
    if ((!HasRoom(bytes) || !waiters_.empty()) && dropped_ == 0 && GetCurrentThreadId() != deliveryThread_) {
      WaitForRoom(guard, bytes);
    }
    if (!HasRoom(bytes)) {
      if (dropped_++ == 0) {
        droppedSource_ = message.source;
        droppedArea_ = message.area;
        droppedAreaName_ = message.areaName;
      }
      return;  // the message is freed outside the lock
    }
    queuedBytes_ += bytes;
    ++writing_;
  }
  // Outside the lock, which the GUI thread takes to log: a long text keeps
  // no other writer waiting while it is written.
  if (textLength != 0) {
    message.text.resize(textLength);
    writeText(&message.text[0]);
  }
  {
    std::lock_guard<std::mutex> guard(lock_);
    --writing_;
    queue_.push_back(std::move(message));
    ++submitted_;
  }
  queued_.notify_one();
}

void ObserverDelivery::QueueDropNotice() {
  char text[128];
  std::snprintf(text, sizeof text, "%lu log messages were dropped: the observers fell behind", dropped_);
  ObservedMessage notice;
  notice.source = std::move(droppedSource_);
  notice.level = 0x00FF0000;  // Warning
  notice.area = droppedArea_;
  notice.areaName = std::move(droppedAreaName_);
  notice.time = static_cast<long>(std::time(nullptr));
  notice.text = text;
  dropped_ = 0;
  queuedBytes_ += notice.Bytes();
  queue_.push_back(std::move(notice));
  ++submitted_;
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
    // Places freed: the first waiting writer takes one and wakes the next.
    WakeFirstWaiter();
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
    // The batch made room: the notice takes it before the writers woken now.
    if (dropped_ != 0) QueueDropNotice();
    WakeFirstWaiter();
    delivered_.notify_all();
  }
}
