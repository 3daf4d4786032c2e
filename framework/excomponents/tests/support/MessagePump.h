#pragma once
// Runs the test thread's message loop (the host's timers tick in it).
#include <windows.h>

namespace gridtest {

// Dispatches messages for up to `milliseconds`, calling `after` after each
// one; stops early and answers true once `done` holds.
template <class Done, class After>
bool PumpUntil(DWORD milliseconds, Done done, After after) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > milliseconds) return false;
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      after();
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
  return true;
}

template <class Done>
bool PumpUntil(DWORD milliseconds, Done done) {
  return PumpUntil(milliseconds, done, [] {});
}

inline void PumpFor(DWORD milliseconds) {
  PumpUntil(milliseconds, [] { return false; });
}

}  // namespace gridtest
