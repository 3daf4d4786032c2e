#pragma once
// The host's modal run: a nested message loop on the GUI thread for one
// window, until the run is ended for it or the window hides or goes away.
// Posted callbacks and timers reach the host's message window, so they keep
// running inside it; keys of native controls take the road they take in the
// application's loop. Runs nest; each ends only its own. A close that comes
// meanwhile for a window below the innermost run waits until that run ends.
// The system's loop that moves or sizes a window counts as a run too, for as
// long as the call that runs it lasts: it takes the quit a close posts, so a
// close taken inside it would leave the host running without windows. So
// does a menu's loop, from the close that meets it until it is over.
#include <windows.h>

#include <functional>

#include "ComSupport.h"
#include "interfaces/ModalRunFace.h"

class ModalRunService final : public MultiInterfaceObject<IModalRunService> {
 public:
  HRESULT STDMETHODCALLTYPE RunModal(IUnknown* window, long* result) override;
  HRESULT STDMETHODCALLTYPE EndModal(IUnknown* window, long result) override;

  // For a close message (WM_CLOSE, kWindowCloseQueryMessage) that reached
  // `window`: true when a run goes on over it, which then posts the message
  // again as it ends. The innermost run's window, the windows it owns and a
  // window shown and enabled beside it (or beside a dialog of the system's)
  // close at once.
  static bool KeepCloseUntilRunEnds(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // WM_SYSCOMMAND at `window`: a move or size (SC_MOVE, SC_SIZE) runs the
  // system's loop here, where every close waits; its end posts them. False,
  // with nothing done, for another command.
  static bool MoveOrSize(HWND window, WPARAM command, LPARAM lParam, LRESULT* result);
  // The window whose move or size loop (above) goes on, the innermost; null
  // when none does.
  static HWND MovingOrSizing();
  // A run goes on that waits for the user: a dialog of the host's, or one
  // of the system's (a message box, a file dialog) on the thread.
  static bool AnyRun();
  // The end of the user's session ends every run on the thread, each as soon
  // as control returns to it; the closes that come meanwhile are taken at
  // once (the system's dialogs end by the close the session sends them).
  static void EndEveryRun();
  // Told as each run begins, with the window run (the application's
  // services choose by it whether the window still keeps the application).
  static void SetRunObserver(std::function<void(IUnknown* window, HWND native)> observer);
};
