#pragma once
// The one owner of an end under way for the running product: a window's
// close, the session's query and its outcome (a log-off or shutdown, asked
// of each window in turn or of every window at once, forced, critical). It
// decides every end alone; the product only asks its questions when told to,
// and hears the outcome.
// - A question is up while a modal run goes on (every dialog of the host's
//   runs one, and the system's dialogs count as runs), or while a window's
//   close asks. A query that meets one is refused at once with a reason and
//   asks nothing; a close is kept until the run ends (ModalRunService).
// - A query that meets a loop of the system's (a menu, a move or size) ends
//   it and is refused at once: a question asked inside it would get none of
//   the user's clicks, and the handler must not wait.
// - A critical end asks nothing, as a forced one.
// - The product's answer holds only for its own end's WM_ENDSESSION(TRUE):
//   a refusal, WM_ENDSESSION(FALSE), any close at a window, and a query to a
//   window already asked in this end (which begins another end) drop it.
//   Nothing relies on the system saying that it gave an end up.
// - WM_ENDSESSION(TRUE) ends the runs and the system's loops, has the
//   product start its shutdown and waits for it a bounded time; past the
//   bound it returns and leaves the process to the system, which ends it
//   then.
// - The product's answer is dropped as well when its work changed after it
//   (the product says so), though no end began at a window already asked.
// GUI thread.
#include <unknwn.h>
#include <windows.h>

#include <functional>
#include <string>

class EndUnderWay {
 public:
  // The running product (not held; null when none runs) and what ends its
  // run, which the run's own end does too: it must be safe to run twice.
  static void SetRun(IUnknown* product, std::function<void()> endRun);
  // What a program of its own does once the session's end is written: it
  // ends the process there, as the system would once WM_ENDSESSION
  // returns. Unset (a test's process), the handler returns.
  static void SetProcessEnd(std::function<void()> endProcess);

  // A close (WM_CLOSE, kWindowCloseQueryMessage) at `window`: true when it
  // is kept, the window's own close asking or a run going on over it.
  static bool KeepsClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // WM_QUERYENDSESSION at `window`, with its flags: TRUE when the session
  // may end.
  static BOOL Query(HWND window, LPARAM flags);
  // WM_ENDSESSION.
  static void End(BOOL ending);

  // A modal run, or a dialog of the system's, begins at `window`.
  static void QuestionBegins(HWND window);
  // For tests: told the window text of each question or modal run that
  // begins while an end is handled without the owner asking it (a road that
  // asks on its own). Set, the system's dialogs are watched for as well;
  // null stops both.
  static void SetAskedOutsideReport(std::function<void(const std::string& text)> report);
};
