#include "foundation/SignalCounter.h"

#include "core/com/Result.h"

class SignalCounter::Lock {
 public:
  explicit Lock(HANDLE mutex) : mutex_(mutex) { WaitForSingleObject(mutex_, INFINITE); }
  ~Lock() { ReleaseMutex(mutex_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  HANDLE mutex_;
};

namespace {

// What is left of `limit` after the time since `start`.
DWORD Remaining(DWORD limit, DWORD start) {
  if (limit == INFINITE) return INFINITE;
  const DWORD spent = GetTickCount() - start;
  return spent >= limit ? 0 : limit - spent;
}

}  // namespace

SignalCounter::SignalCounter(LONG initial)
    : gate_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      change_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      mutex_(CreateMutexA(nullptr, FALSE, nullptr)) {
  if (initial != 0) Add(initial);
}

void SignalCounter::Add(LONG amount) {
  Lock lock(mutex_.Get());
  total_ += amount;
  SetEvent(change_.Get());
}

LONG SignalCounter::Waiting() {
  Lock lock(mutex_.Get());
  return waiters_;
}

void SignalCounter::LeaveCycle() {
  if (--waiters_ == 0) {
    ResetEvent(change_.Get());
    SetEvent(gate_.Get());
  } else {
    ResetEvent(gate_.Get());
  }
}

HRESULT SignalCounter::WaitFor(LONG target, DWORD limit) {
  // The limit covers the whole call, the waits at the gate included.
  const DWORD start = GetTickCount();
  for (;;) {
    {
      Lock lock(mutex_.Get());
      if (total_ >= target) {
        total_ -= target;
        return S_OK;
      }
      // Only additions made from now on wake the new cycle.
      if (++waiters_ == 1) ResetEvent(change_.Get());
    }
    const DWORD woke = WaitForSingleObject(change_.Get(), Remaining(limit, start));
    {
      Lock lock(mutex_.Get());
      LeaveCycle();
      if (woke == WAIT_TIMEOUT) return KSO_E_TIMEOUT;
      if (total_ >= target) {
        total_ -= target;
        return S_OK;
      }
    }
    // Held until the last waiter of this cycle has passed.
    if (WaitForSingleObject(gate_.Get(), Remaining(limit, start)) == WAIT_TIMEOUT) return KSO_E_TIMEOUT;
  }
}
