#include "qvgui/QVTimer.h"

#include <map>

namespace {
// Thread timers carry no user data: the id finds the object.
std::map<UINT_PTR, CQVTimer*>& Running() {
  static std::map<UINT_PTR, CQVTimer*> timers;
  return timers;
}
}  // namespace

CQVTimer::CQVTimer(UINT interval, UINT, CQVTimer** slot, CQVTimerClient* client)
    : interval_(interval), slot_(slot), client_(client) {
  if (slot_) *slot_ = this;
  SetPending(1);
}

CQVTimer::~CQVTimer() {
  Stop();
  if (slot_ && *slot_ == this) *slot_ = nullptr;
}

void CQVTimer::SetPending(int pending) {
  if (!pending) {
    delete this;
    return;
  }
  Stop();
  id_ = SetTimer(nullptr, 0, interval_, &CQVTimer::Tick);
  if (id_) Running()[id_] = this;
}

void CQVTimer::Stop() {
  if (!id_) return;
  KillTimer(nullptr, id_);
  Running().erase(id_);
  id_ = 0;
}

void CALLBACK CQVTimer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = Running().find(id);
  if (found == Running().end()) return;
  CQVTimer* timer = found->second;
  // The client may free the timer: nothing touches it afterwards.
  if (timer->client_) timer->client_->OnTimer(timer);
}
