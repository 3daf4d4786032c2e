/*
 * Runs periodic ticks on SetTimer and counts down limited runs. Start enters the timer under its
 * own address in a shared map, OnTimer finds it there by id, and Tick tells the sinks and ends the
 * run when the count is used up. The map holds plain pointers, so Stop must take the entry out
 * before the object goes, as Shutdown does.
 */
#include "services/HostTimer.h"

#include <map>

#include "core/com/Result.h"
#include "core/components/EventFunctor.h"

namespace {

using TimerTick = EventCall<&ITimerSink::Tick, SenderHold::AsGiven>;
using TimerStarted = EventCall<&ITimerSink::Started, SenderHold::AsGiven>;
using TimerRunEnded = EventCall<&ITimerSink::RunEnded, SenderHold::AsGiven>;

// Running timers by their SetTimer id, so that a tick arriving after the
// timer stopped (it may already be queued) finds nothing. GUI thread only.
std::map<UINT_PTR, HostTimer*>& RunningTimers() {
  static std::map<UINT_PTR, HostTimer*> timers;
  return timers;
}

}  // namespace

void HostTimer::Shutdown() {
  Stop();
  MultiInterfaceObject::Shutdown();
}

HRESULT HostTimer::SetPeriod(ULONG milliseconds) {
  if (milliseconds == 0) return E_INVALIDARG;
  period_ = milliseconds;
  // The same window and id replace the running timer, so the new period counts from here.
  if (running_) SetTimer(window_, reinterpret_cast<UINT_PTR>(this), period_, &HostTimer::OnTimer);
  return S_OK;
}

HRESULT HostTimer::Program(ULONG intervalMs, ULONG count) {
  const HRESULT hr = SetPeriod(intervalMs);
  if (FAILED(hr)) return hr;
  programmed_ = count;
  remaining_ = count;
  return S_OK;
}

HRESULT HostTimer::Reset() {
  Stop();
  remaining_ = programmed_;
  return S_OK;
}

HRESULT HostTimer::GetPeriod(ULONG* milliseconds) {
  if (milliseconds == nullptr) return E_INVALIDARG;
  *milliseconds = period_;
  return S_OK;
}

HRESULT HostTimer::Start() {
  if (window_ == nullptr || period_ == 0) return E_FAIL;
  if (running_) return S_OK;
  // A run stopped midway goes on with what is left: after Program(100, 3) and one tick, Stop and
  // Start leave 2 ticks. Only a used-up run starts afresh.
  if (programmed_ != 0 && remaining_ == 0) remaining_ = programmed_;
  const UINT_PTR id = reinterpret_cast<UINT_PTR>(this);
  if (SetTimer(window_, id, period_, &HostTimer::OnTimer) == 0) return LastErrorResult();
  RunningTimers()[id] = this;
  running_ = TRUE;
  TimerStarted event(Sender());
  sinks_.NotifyListeners(event);
  return S_OK;
}

HRESULT HostTimer::Stop() {
  if (!running_) return S_OK;
  const UINT_PTR id = reinterpret_cast<UINT_PTR>(this);
  KillTimer(window_, id);
  RunningTimers().erase(id);
  running_ = FALSE;
  return S_OK;
}

void CALLBACK HostTimer::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  const auto found = RunningTimers().find(id);
  if (found == RunningTimers().end()) return;
  // A sink may release the last reference to the timer.
  InterfacePtr<ITimerService> hold(found->second);
  found->second->Tick();
}

void HostTimer::Tick() {
  TimerTick tick(Sender());
  sinks_.NotifyListeners(tick);
  // A sink may have stopped the timer during the tick, which then does not count.
  if (!running_ || programmed_ == 0) return;
  if (--remaining_ != 0) return;
  // Stopped before the sinks hear of it, so that one of them can call Start for a new run.
  Stop();
  TimerRunEnded ended(Sender());
  sinks_.NotifyListeners(ended);
}
