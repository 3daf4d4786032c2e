#pragma once
// The product's notification queue: runs post status records through its
// sink from any thread without ever waiting for the reader; the reader takes
// them in order and drops each once handled, so Flush knows when every
// record posted before it was handled.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/NotificationQueueFace.h"
#include "foundation/RefObject.h"
#include "foundation/SignalCounter.h"

class NotificationQueue final : public RefObject<INotificationQueue, IStatusSink> {
 public:
  static InterfacePtr<INotificationQueue> Create();

  HRESULT STDMETHODCALLTYPE AddSource(IStatusEventSource* source) override;
  HRESULT STDMETHODCALLTYPE RemoveSource(IStatusEventSource* source) override;
  HRESULT STDMETHODCALLTYPE WaitNext(StatusRecord* record) override;
  HRESULT STDMETHODCALLTYPE PopHead() override;
  HRESULT STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Flush() override;

  // IStatusSink: records posted after the shutdown are dropped.
  HRESULT STDMETHODCALLTYPE Post(LONG code, const LONG* value, const char* text, IUnknown* object) override;

 private:
  ~NotificationQueue() override;
  void DetachAll();

  std::mutex recordsLock_;
  std::condition_variable emptied_;
  std::deque<StatusRecord> records_;
  bool shutDown_ = false;
  SignalCounter posted_;

  std::mutex sourcesLock_;
  std::vector<InterfacePtr<IStatusEventSource>> sources_;
};
