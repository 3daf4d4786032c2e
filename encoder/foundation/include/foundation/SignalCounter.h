#pragma once
// A counting event: a running total that threads add to and others wait on.
// A waiter waits until the total reaches its target and takes the target off.
#include <windows.h>

#include "foundation/HandleOwner.h"

class SignalCounter {
 public:
  explicit SignalCounter(LONG initial = 0);
  SignalCounter(const SignalCounter&) = delete;
  SignalCounter& operator=(const SignalCounter&) = delete;

  void Add(LONG amount);
  // 0 once `target` was taken off the total; 0x80040787 when `limit`
  // milliseconds (INFINITE: no limit) pass first.
  HRESULT WaitFor(LONG target, DWORD limit = INFINITE);
  // How many callers of WaitFor wait for an addition now: lets a caller (a
  // test) know that a wait has begun without waiting for time to pass.
  LONG Waiting();

 private:
  class Lock;
  // Leaves the current wake-up cycle; the last one out opens the gate.
  void LeaveCycle();

  LONG waiters_ = 0;
  HandleOwner gate_;
  HandleOwner change_;
  LONG total_ = 0;
  HandleOwner mutex_;
};
