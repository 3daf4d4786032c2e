#pragma once
// Menus run their own modal loop: tests act from inside it.
#include <windows.h>

#include <functional>
#include <utility>

// Runs the action once the menu loop of the next TrackPopupMenuEx runs.
class DuringTracking {
 public:
  explicit DuringTracking(std::function<void()> action) {
    Action() = std::move(action);
    timer_ = SetTimer(nullptr, 0, 20, &DuringTracking::Fire);
  }
  ~DuringTracking() {
    KillTimer(nullptr, timer_);
    Action() = nullptr;
  }

 private:
  static std::function<void()>& Action() {
    static std::function<void()> action;
    return action;
  }
  static void CALLBACK Fire(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (Action()) Action()();
  }
  UINT_PTR timer_;
};
