#pragma once
// Hands every message to the registered observers from one thread of its
// own, so that a writer does not wait for an observer: writers only queue.
// One queue and one thread keep each writer's messages in its order.
//
// The queue is bounded: a flood from many writers faster than the observers
// take it would otherwise grow without end. A writer that finds it full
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
};

class ObserverDelivery {
 public:
  static constexpr size_t kQueueBound = 10000;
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

  std::mutex lock_;
  std::condition_variable queued_;
  std::condition_variable delivered_;  // also: the queue has room again
  std::deque<ObservedMessage> queue_;
  std::vector<Registered> observers_;
  uint64_t submitted_ = 0;
  uint64_t done_ = 0;
  bool started_ = false;
  DWORD deliveryThread_ = 0;
};
