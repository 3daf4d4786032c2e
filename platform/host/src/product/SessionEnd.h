#pragma once
// The end of the user's session (a log-off or shutdown) for the running
// product. The system asks each top-level window (WM_QUERYENDSESSION) and
// then tells each the outcome (WM_ENDSESSION); the product is asked once for
// all of them, and its consent stands until the outcome comes (a refusal
// ends the system's asking, and the next query asks again). Once the end
// has been told the system ends the process: the run ends as a close ends
// (the windows' close, the product's shutdown, the windows taken down, the
// product stopped and let go) before the first WM_ENDSESSION returns, with
// nothing asked of the user.
// GUI thread.
#include <windows.h>

#include <functional>

class SessionEnd {
 public:
  // The running product (not held; null when none runs) and what ends its
  // run, which the run's own end does too: it must be safe to run twice.
  static void SetRun(IUnknown* product, std::function<void()> endRun);
  // What a program of its own does once the session's end is written: it
  // ends the process there, as the system would once WM_ENDSESSION
  // returns. Unset (a test's process), the handler returns.
  static void SetProcessEnd(std::function<void()> endProcess);

  // WM_QUERYENDSESSION at `window`: TRUE when the session may end. Refused
  // at once while a window's close asks its questions. While the product's
  // questions wait and once it has kept the session, the system is given
  // the reason at `window` (where it offers that), until the next query.
  static BOOL Query(HWND window);
  // WM_ENDSESSION.
  static void End(BOOL ending);
};
