/*
 * Holds the attached sinks under one lock and hands each status record to a snapshot of them, on
 * the posting thread.
 */
#include "encoding/StatusSinks.h"

#include <algorithm>

HRESULT StatusSinks::Attach(IStatusSink* sink) {
  if (!sink) return E_POINTER;
  std::lock_guard<std::mutex> guard(lock_);
  sinks_.emplace_back(sink);
  return S_OK;
}

HRESULT StatusSinks::Detach(IStatusSink* sink) {
  std::lock_guard<std::mutex> guard(lock_);
  // Removes one match only: a sink attached twice needs two detaches.
  const auto found = std::find_if(sinks_.begin(), sinks_.end(), [sink](const auto& held) { return held.Get() == sink; });
  if (found == sinks_.end()) return E_FAIL;
  sinks_.erase(found);
  return S_OK;
}

void StatusSinks::Post(LONG code, const LONG* value, const char* text, IUnknown* object) {
  // Posted outside the lock: a sink may detach itself while it is told.
  std::vector<InterfacePtr<IStatusSink>> sinks;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // A sink detached after this copy still gets the record.
    sinks = sinks_;
  }
  for (const auto& sink : sinks) sink->Post(code, value, text, object);
}
