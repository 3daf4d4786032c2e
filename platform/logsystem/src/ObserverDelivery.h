#pragma once
// Hands every message to the registered observers from one thread of its
// own, so that a writer does not wait for an observer: writers only queue.
// One queue and one thread keep each writer's messages in its order.
//
// The queue is bounded, in messages and in the bytes not yet delivered: a flood from many writers
// faster than the observers take it would otherwise grow without end (long
// messages took the process to gigabytes). A writer that finds it full
// waits for room, at most kFullWaitMilliseconds (an observer that waits for
// that writer must not hang both); the delivery thread itself (an observer
// logging) never waits.
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "encoder/LogSystemFaces.h"

struct ObservedMessage {
  std::string source;
  unsigned long level = 0;
  long area = 0;
  std::string areaName;
  long time = 0;
  std::string text;
  std::string job;

  size_t Bytes() const { return source.size() + areaName.size() + text.size() + job.size(); }
};

class ObserverDelivery {
 public:
  static constexpr size_t kQueueBound = 10000;
  static constexpr size_t kQueueByteBound = 16 << 20;
  static constexpr DWORD kFullWaitMilliseconds = 2000;

  // Holds the observer's IKSOLogObserver; E_NOINTERFACE when it has none.
  HRESULT Add(IUnknown* observer);
  // S_FALSE when the observer was not registered.
  HRESULT Remove(IUnknown* observer);
  // Any thread; returns at once unless the queue is full. Dropped while
  // nobody listens.
  void Submit(ObservedMessage message);
  // Waits until every message submitted so far has been delivered; false
  // when `milliseconds` ran out first.
  bool Drain(DWORD milliseconds);

 private:
  struct Registered {
    IUnknown* identity;  // the observer's IUnknown, to find it again
    InterfacePtr<IKSOLogObserver> observer;
  };

  void Run();
  bool HasRoom() const { return queue_.size() < kQueueBound && queuedBytes_ < kQueueByteBound; }

  std::mutex lock_;
  std::condition_variable queued_;
  std::condition_variable delivered_;
  // One waiting writer is woken per message taken: waking them all at each
  // one made many writers take turns at the lock for a single free place.
  std::condition_variable room_;
  std::deque<ObservedMessage> queue_;
  size_t queuedBytes_ = 0;  // of the texts queued or being delivered
  std::vector<Registered> observers_;
  uint64_t submitted_ = 0;
  uint64_t done_ = 0;
  bool started_ = false;
  DWORD deliveryThread_ = 0;
};
