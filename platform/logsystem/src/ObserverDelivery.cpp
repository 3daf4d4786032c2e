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
  std::unique_lock<std::mutex> guard(lock_);
  const auto found = std::find_if(observers_.begin(), observers_.end(),
                                  [&](const Registered& entry) { return entry.identity == identity.Get(); });
  if (found == observers_.end()) return S_FALSE;
  observers_.erase(found);
  // A batch begun later was handed to a copy without it.
  if (handing_ && GetCurrentThreadId() != deliveryThread_) {
    const uint64_t batch = batches_;
    delivered_.wait(guard, [&] { return !handing_ || batches_ != batch; });
  }
  return S_OK;
}

bool ObserverDelivery::HasRoom(size_t bytes) const {
  return queue_.size() + writing_ < kQueueBound && (queuedBytes_ == 0 || queuedBytes_ + bytes <= kLogQueueByteBound);
}

void ObserverDelivery::TakeRoom(size_t bytes) {
  queuedBytes_ += bytes;
  ++writing_;
}

void ObserverDelivery::GrantRoom() {
  while (!waiters_.empty() && HasRoom(waiters_.front()->bytes)) {
    Waiter* first = waiters_.front();
    waiters_.pop_front();
    TakeRoom(first->bytes);
    first->room = true;
    first->Wake();
  }
}

bool ObserverDelivery::Waiter::WaitForWake(std::unique_lock<std::mutex>& guard,
                                           std::chrono::steady_clock::time_point start, DWORD milliseconds) {
  const auto woken = [this] { return woken_; };
  if (milliseconds == INFINITE) {
    wake_.wait(guard, woken);
  } else if (!wake_.wait_until(guard, start + std::chrono::milliseconds(milliseconds), woken)) {
    return false;
  }
  woken_ = false;
  return true;
}

bool ObserverDelivery::WaitForRoom(std::unique_lock<std::mutex>& guard, size_t bytes) {
  Waiter self(bytes);
  waiters_.push_back(&self);
  ++waits_.waited;
  lineGrew_.notify_all();
  const auto start = std::chrono::steady_clock::now();
  while (!self.room && self.WaitForWake(guard, start, fullWait_)) {
    if (!self.room) ++waits_.wokenWithoutRoom;
  }
  if (!self.room) {
    ++waits_.ranOut;
    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), &self));
    // The next in line may fit where this one did not.
    GrantRoom();
  }
  return self.room;
}

void ObserverDelivery::Submit(ObservedMessage message, size_t textLength,
                              const std::function<void(char* room)>& writeText) {
  const size_t bytes = message.Bytes() + textLength;
  // A short text is written at once, so that the message is queued in the
  // same turn at the lock that takes its room; a long one only once it has
  // room, and outside the lock, which the GUI thread takes to log: a writer
  // that waits or whose message is dropped holds no copy of it, and no
  // other writer waits while it is written.
  const bool writtenFirst = textLength <= kWrittenFirstBytes;
  if (writtenFirst && textLength != 0) {
    message.text.resize(textLength);
    writeText(&message.text[0]);
  }
  {
    std::unique_lock<std::mutex> guard(lock_);
    if (observers_.empty()) return;
    bool room = false;
    if (waiters_.empty() && HasRoom(bytes)) {
      TakeRoom(bytes);
      room = true;
    } else if (dropped_ == 0 && GetCurrentThreadId() != deliveryThread_) {
      room = WaitForRoom(guard, bytes);
    } else if (HasRoom(bytes)) {
      // A drop not yet reported means the observers are behind: waiting
      // would only hold up every writer, the GUI thread among them.
      TakeRoom(bytes);
      room = true;
    }
    if (!room) {
      if (dropped_++ == 0) {
        droppedSource_ = message.source;
        droppedArea_ = message.area;
        droppedAreaName_ = message.areaName;
      }
      return;  // the message is freed outside the lock
    }
    if (writtenFirst) Enqueue(std::move(message));
  }
  if (!writtenFirst) {
    message.text.resize(textLength);
    writeText(&message.text[0]);
    std::lock_guard<std::mutex> guard(lock_);
    Enqueue(std::move(message));
  }
  queued_.notify_one();
}

void ObserverDelivery::Enqueue(ObservedMessage message) {
  --writing_;
  queue_.push_back(std::move(message));
  ++submitted_;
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
  // A drop not yet told is owed the notice, which a later delivery queues.
  const uint64_t target = submitted_ + (dropped_ != 0 ? 1 : 0);
  return delivered_.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return done_ >= target; });
}

bool ObserverDelivery::WaitForWaiters(size_t count, DWORD milliseconds) {
  std::unique_lock<std::mutex> guard(lock_);
  return lineGrew_.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return waiters_.size() >= count; });
}

DWORD ObserverDelivery::SetFullWait(DWORD milliseconds) {
  std::lock_guard<std::mutex> guard(lock_);
  const DWORD before = fullWait_;
  fullWait_ = milliseconds;
  return before;
}

LogWriterWaits ObserverDelivery::Waits() {
  std::lock_guard<std::mutex> guard(lock_);
  return waits_;
}

void ObserverDelivery::Run() {
  std::unique_lock<std::mutex> guard(lock_);
  deliveryThread_ = GetCurrentThreadId();
  std::deque<ObservedMessage> batch;
  for (;;) {
    queued_.wait(guard, [&] { return !queue_.empty(); });
    // All that waits at once: taken one by one, each message made the
    // delivery thread queue for the lock behind every writer. But no more
    // than a slice of long texts: their bytes are free again once they are
    // delivered, and a writer waiting for room waits for a slice, not for
    // the whole 16 MB.
    size_t bytes = 0;
    while (!queue_.empty() && bytes < kSliceBytes) {
      bytes += queue_.front().Bytes();
      batch.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    // The places of the batch are free, its bytes not yet.
    GrantRoom();
    // Held for the calls: an observer that unregisters meanwhile stays alive
    // until the last message of the batch has been handed over.
    std::vector<InterfacePtr<IKSOLogObserver>> listeners;
    listeners.reserve(observers_.size());
    for (const Registered& entry : observers_) listeners.push_back(entry.observer);
    ++batches_;
    handing_ = true;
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
    handing_ = false;
    // The batch's texts count against the bound until they are handed over.
    queuedBytes_ -= bytes;
    done_ += delivered;
    // The batch made room: the notice takes it before the writers woken now.
    if (dropped_ != 0) QueueDropNotice();
    GrantRoom();
    delivered_.notify_all();
  }
}
