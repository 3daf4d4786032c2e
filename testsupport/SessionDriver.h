#pragma once
// Drives a program's own message loop as a user would: a thread timer runs
// one step of a session a tick, so the steps run inside whatever loop the
// program is in (its main loop, a menu's, a modal dialog's).
#include <windows.h>

#include <functional>
#include <vector>

namespace testsupport {

// A step of a session: true once it has done its work, false to be asked
// again at the next tick. A step that itself runs a modal loop (a dialog
// opened by a call, not by input) counts as done before it runs, so that
// the next steps run inside the loop and close the dialog.
struct SessionStep {
  std::function<bool()> run;
  bool modal = false;
};

class SessionDriver {
 public:
  // `onStall` runs at each tick once a step has not got done for
  // `stallLimitMs` (or the loop goes on that long after the last step), so
  // that a caller can end the loop and fail rather than wait.
  SessionDriver(DWORD stallLimitMs, std::function<void()> onStall);
  ~SessionDriver();
  SessionDriver(const SessionDriver&) = delete;
  SessionDriver& operator=(const SessionDriver&) = delete;

  void Start(std::vector<SessionStep> steps, UINT periodMs = 50);
  void Stop();
  bool AllStepsRan() const { return next_ == steps_.size(); }
  size_t StepsRan() const { return next_; }
  bool Stalled() const { return stalled_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Step();

  static inline SessionDriver* current_ = nullptr;
  DWORD stallLimitMs_;
  std::function<void()> onStall_;
  std::vector<SessionStep> steps_;
  size_t next_ = 0;
  bool busy_ = false;
  bool stalled_ = false;
  UINT_PTR timer_ = 0;
  ULONGLONG stepSince_ = 0;
};

}  // namespace testsupport
