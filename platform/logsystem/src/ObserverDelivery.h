#pragma once
// Hands every message to the registered observers from one thread of its
// own, so that a writer does not wait for an observer: writers only queue.
// One queue and one thread keep each writer's messages in its order.
//
// The queue is bounded, in messages and in the bytes not yet delivered: a
// flood from many writers faster than the observers take it would otherwise
// grow without end (long messages took the process to gigabytes). A writer
// that finds it full (or other writers waiting) waits in line for room, at
// most kLogFullWaitMilliseconds (an observer that waits for that writer must
// not hang both); then its message is dropped and counted. Until the
// observers catch up, later writers that find the queue full drop theirs at
// once: a stalled observer costs one wait, not one per message. Once a
// delivery has made room, the observers hear how many were dropped. The
// delivery thread itself (an observer logging) never waits.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "encoder/LogSystemFaces.h"
#include "logsystem/LogRecords.h"

// Room in the queue's own heap; never null (throws std::bad_alloc).
void* AllocateQueuedText(size_t bytes);
void FreeQueuedText(void* block);

// The texts on their way to the observers live in a heap of their own:
// freed in the process's heap, long ones stayed committed there, and the
// small blocks the process placed between them made each flood of long
// messages commit more (tens of megabytes a run of 1 MB messages), and the
// GUI thread waited for that heap's lock behind them.
template <class T>
struct QueuedTextAllocator {
  using value_type = T;
  QueuedTextAllocator() = default;
  template <class U>
  QueuedTextAllocator(const QueuedTextAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(AllocateQueuedText(count * sizeof(T))); }
  void deallocate(T* block, size_t) { FreeQueuedText(block); }
  template <class U>
  bool operator==(const QueuedTextAllocator<U>&) const { return true; }
  template <class U>
  bool operator!=(const QueuedTextAllocator<U>&) const { return false; }
};

using QueuedText = std::basic_string<char, std::char_traits<char>, QueuedTextAllocator<char>>;

struct ObservedMessage {
  QueuedText source;
  unsigned long level = 0;
  long area = 0;
  QueuedText areaName;
  long time = 0;
  QueuedText text;
  QueuedText job;

  size_t Bytes() const { return source.size() + areaName.size() + text.size() + job.size(); }
};

class ObserverDelivery {
 public:
  static constexpr size_t kQueueBound = 10000;
  // The delivery thread takes what waits in the queue at once, up to this
  // many bytes of texts (at least one message).
  static constexpr size_t kSliceBytes = 1 << 20;
  // Texts up to this length are written before the writer takes its room.
  static constexpr size_t kWrittenFirstBytes = 64 << 10;

  // Holds the observer's IKSOLogObserver; E_NOINTERFACE when it has none.
  HRESULT Add(IUnknown* observer);
  // S_FALSE when the observer was not registered. Returns once the delivery
  // thread neither calls nor holds the observer (unless called on that
  // thread): its owner may unload the observer's DLL next, and a batch still
  // being handed over ran the observer's calls and last release there.
  HRESULT Remove(IUnknown* observer);
  // Any thread; returns at once unless the queue is full. `message` comes
  // without its text, which `writeText` writes, `textLength` characters:
  // a long one only once the message has room. Dropped while nobody
  // listens.
  void Submit(ObservedMessage message, size_t textLength, const std::function<void(char* room)>& writeText);
  // Waits until every message submitted so far has been delivered, and the
  // notice of those dropped; false when `milliseconds` ran out first.
  bool Drain(DWORD milliseconds);
  // Waits until at least `count` writers wait in line for room; false when
  // `milliseconds` ran out first.
  bool WaitForWaiters(size_t count, DWORD milliseconds);
  // How long a writer waits in line from now on (INFINITE: until it has
  // room); the wait it replaces.
  DWORD SetFullWait(DWORD milliseconds);
  // What the writers that waited in line met so far.
  LogWriterWaits Waits();

 private:
  struct Registered {
    IUnknown* identity;  // the observer's IUnknown, to find it again
    InterfacePtr<IKSOLogObserver> observer;
  };

  // One writer waiting for room, in the line of writers. It goes on only
  // when woken through Wake: a spurious wakeup of its condition is no wake,
  // so a wake that finds no room taken for it is the delivery's doing.
  class Waiter {
   public:
    explicit Waiter(size_t size) : bytes(size) {}
    void Wake() {
      woken_ = true;
      wake_.notify_one();
    }
    // Under the lock: until woken (true) or, unless the wait is INFINITE,
    // until `milliseconds` from `start` have passed (false).
    bool WaitForWake(std::unique_lock<std::mutex>& guard, std::chrono::steady_clock::time_point start,
                     DWORD milliseconds);

    const size_t bytes;
    bool room = false;

   private:
    std::condition_variable wake_;
    bool woken_ = false;
  };

  void Run();
  // Under the lock: waits in line until room was taken for the writer, or
  // until the full wait has passed; whether it has room.
  bool WaitForRoom(std::unique_lock<std::mutex>& guard, size_t bytes);
  // Under the lock: room for a message of `bytes` on its way to the queue.
  void TakeRoom(size_t bytes);
  // Under the lock: the message whose room was taken joins the queue.
  void Enqueue(ObservedMessage message);
  // Under the lock: room for the writers first in line, as long as there is
  // room for the first, each woken with its room taken.
  void GrantRoom();
  // A message of `bytes` fits; one alone fits whatever its size, or it
  // could never be delivered.
  bool HasRoom(size_t bytes) const;
  // Queues the line that tells the observers how many messages were dropped.
  void QueueDropNotice();

  std::mutex lock_;
  std::condition_variable queued_;
  std::condition_variable delivered_;
  // Writers waiting for room, first come first served: the delivery thread
  // wakes one writer per place it frees, with its room taken. Waking them
  // all at each place freed made many writers take turns at the lock for a
  // single place, and a writer that had just queued took the place of one
  // that had waited, which then waited out its time.
  std::deque<Waiter*> waiters_;
  std::condition_variable lineGrew_;
  DWORD fullWait_ = kLogFullWaitMilliseconds;
  LogWriterWaits waits_{};
  std::deque<ObservedMessage> queue_;
  size_t queuedBytes_ = 0;  // of the texts queued, being written or being delivered
  size_t writing_ = 0;      // messages given room whose texts are being written
  std::vector<Registered> observers_;
  uint64_t submitted_ = 0;
  uint64_t done_ = 0;
  // The batches handed to a copy of the observers, and whether one is being
  // handed over (the copy held); told by delivered_.
  uint64_t batches_ = 0;
  bool handing_ = false;
  // Dropped since the observers last heard of it, and where the first of
  // them was logged: the notice goes to that source and area, so that a
  // viewer that showed the dropped messages shows it.
  unsigned long dropped_ = 0;
  QueuedText droppedSource_;
  long droppedArea_ = 0;
  QueuedText droppedAreaName_;
  bool started_ = false;
  DWORD deliveryThread_ = 0;
};
