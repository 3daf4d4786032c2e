/*
 * Runs a timer while the running node is true and publishes the milliseconds since its start in
 * elapsed_.
 */
#include "app/TimerElement.h"

#include <new>

#include "app/Propagation.h"

CTimerElement::~CTimerElement() {
  if (timer_) timer_->SetPending(0);
}

void CTimerElement::SetTimer(int interval, int flags) {
  interval_ = interval;
  flags_ = flags;
  SetDirty(1);
  Notify();
}

void CTimerElement::OnUpdate() {
  if (running.GetValue()) {
    // A running timer keeps its interval and flags; new ones count from the next start.
    if (timer_ || interval_ < 0) return;
    startTick_ = GetTickCount();
    // Without memory there is no timer; a later update tries again.
    new (std::nothrow) CQVTimer(static_cast<UINT>(interval_), static_cast<UINT>(flags_), &timer_, this);
  } else if (timer_) {
    timer_->SetPending(0);
  }
}

void CTimerElement::OnTimer(CQVTimer*) {
  BeginPropagationBatch();
  // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 it gives
  // 32.
  elapsed_.SetValue(static_cast<int>(GetTickCount() - startTick_));
  EndPropagationBatch();
}
