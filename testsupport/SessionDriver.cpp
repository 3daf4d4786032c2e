#include "SessionDriver.h"

#include <utility>

namespace testsupport {

SessionDriver::SessionDriver(DWORD stallLimitMs, std::function<void()> onStall)
    : stallLimitMs_(stallLimitMs), onStall_(std::move(onStall)) {}

SessionDriver::~SessionDriver() { Stop(); }

void SessionDriver::Start(std::vector<SessionStep> steps, UINT periodMs) {
  steps_ = std::move(steps);
  next_ = 0;
  stalled_ = false;
  stepSince_ = GetTickCount64();
  current_ = this;
  timer_ = SetTimer(nullptr, 0, periodMs, &SessionDriver::Tick);
}

void SessionDriver::Stop() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (current_ == this) current_ = nullptr;
}

void CALLBACK SessionDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (current_) current_->Step();
}

void SessionDriver::Step() {
  // A step's own modal loop ticks too: it must not run steps under itself.
  if (busy_) return;
  busy_ = true;
  if (!stalled_ && next_ < steps_.size()) {
    if (steps_[next_].modal) {
      const auto run = steps_[next_++].run;
      stepSince_ = GetTickCount64();
      busy_ = false;
      run();
      return;
    }
    if (steps_[next_].run()) {
      ++next_;
      stepSince_ = GetTickCount64();
    }
  }
  // Past the last step too: the program should have ended by then. Asked
  // again each tick, since a modal loop may swallow the first quit.
  if (GetTickCount64() - stepSince_ > stallLimitMs_) {
    stalled_ = true;
    if (onStall_) onStall_();
  }
  busy_ = false;
}

}  // namespace testsupport
