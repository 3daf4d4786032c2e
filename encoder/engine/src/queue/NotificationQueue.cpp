/*
 * Passes status records from the event sources, which call Post, to a reader thread. The reader
 * loops over WaitNext, which copies the head without removing it, and PopHead, which it calls once
 * the record is handled; an empty queue therefore means that all accepted records were handled,
 * and Flush waits for that. Sources and records have separate locks, and Shutdown wakes readers
 * and flushers alike.
 */
#include "engine/NotificationQueue.h"

#include <algorithm>

InterfacePtr<INotificationQueue> NotificationQueue::Create() {
  return MakeRef<INotificationQueue, NotificationQueue>();
}

NotificationQueue::~NotificationQueue() { DetachAll(); }

HRESULT NotificationQueue::AddSource(IStatusEventSource* source) {
  if (!source) return E_POINTER;
  std::lock_guard<std::mutex> guard(sourcesLock_);
  const HRESULT hr = source->Attach(this);
  if (SUCCEEDED(hr)) sources_.emplace_back(source);
  return hr;
}

HRESULT NotificationQueue::RemoveSource(IStatusEventSource* source) {
  std::lock_guard<std::mutex> guard(sourcesLock_);
  const auto found =
      std::find_if(sources_.begin(), sources_.end(), [source](const auto& held) { return held.Get() == source; });
  if (found == sources_.end()) return E_FAIL;
  (*found)->Detach(this);
  sources_.erase(found);
  return S_OK;
}

void NotificationQueue::DetachAll() {
  std::vector<InterfacePtr<IStatusEventSource>> sources;
  {
    std::lock_guard<std::mutex> guard(sourcesLock_);
    sources.swap(sources_);
  }
  // Detached from a private list with the lock free, so a source may call back into this queue
  // meanwhile.
  for (const auto& source : sources) source->Detach(this);
}

HRESULT NotificationQueue::WaitNext(StatusRecord* record) {
  if (!record) return E_POINTER;
  {
    std::lock_guard<std::mutex> guard(recordsLock_);
    if (shutDown_) return E_FAIL;
  }
  // Waits with the lock free, since Post needs it to add the record that ends the wait.
  posted_.WaitFor(1);
  std::lock_guard<std::mutex> guard(recordsLock_);
  if (shutDown_) {
    posted_.Add(1);  // every other waiting reader wakes too
    return E_FAIL;
  }
  if (records_.empty()) return E_FAIL;
  *record = records_.front();
  return S_OK;
}

HRESULT NotificationQueue::PopHead() {
  std::lock_guard<std::mutex> guard(recordsLock_);
  if (shutDown_ || records_.empty()) return E_FAIL;
  records_.pop_front();
  if (records_.empty()) emptied_.notify_all();
  return S_OK;
}

HRESULT NotificationQueue::Shutdown() {
  {
    std::lock_guard<std::mutex> guard(recordsLock_);
    shutDown_ = true;
    records_.clear();
    emptied_.notify_all();
  }
  // The sources hold the sink: detaching them here ends that cycle, and no
  // record is taken after a shutdown anyway.
  DetachAll();
  posted_.Add(1);
  return S_OK;
}

// Must not be called by the reader while it handles a record: that record stays queued until
// PopHead, so the wait would hold itself up. A shutdown also ends the wait, as it clears the
// records.
HRESULT NotificationQueue::Flush() {
  // Waits on the emptying itself rather than polling.
  std::unique_lock<std::mutex> guard(recordsLock_);
  emptied_.wait(guard, [this] { return records_.empty(); });
  return S_OK;
}

HRESULT NotificationQueue::Post(LONG code, const LONG* value, const char* text, IUnknown* object) {
  StatusRecord record;
  record.code = code;
  // Keeps a missing value apart from a real 0, as both store 0 in value.
  record.hasValue = value != nullptr;
  record.value = value ? *value : 0;
  record.hasText = text != nullptr;
  if (text) record.text = text;
  record.object = InterfacePtr<IUnknown>(object);
  {
    std::lock_guard<std::mutex> guard(recordsLock_);
    // A late post is dropped but still reports success to the source.
    if (shutDown_) return S_OK;
    records_.push_back(std::move(record));
  }
  // Counted only after the record is in the queue, so the reader it wakes finds something there.
  posted_.Add(1);
  return S_OK;
}
