#pragma once
// Which windows of the root container lock the application's message
// targets: each top-level window that no other window owns locks every
// target once while it is in the container; popup windows (WS_POPUP) and
// owned windows do not, nor a window owned by the time it runs modally. A
// window component is placed in the container before it makes its native
// window, so its choice waits until the window service has made that window;
// an object that is no native window component locks when it is added. GUI
// thread.
#include <windows.h>

#include <set>

#include "services/TargetRegistry.h"

class RootWindowLocks {
 public:
  explicit RootWindowLocks(TargetRegistry& targets) : targets_(targets) {}

  void Added(IUnknown* child);
  void Removed(IUnknown* child);
  // The window service made the top-level window of a component.
  void WindowMade(IUnknown* component, HWND window);
  // The component's window runs modally: a dialog made unowned and owned by
  // its opener only before it runs no longer locks once owned. Kept, its
  // lock would outlive a run whose caller never gets back (the session's end
  // taking a close over from the question it asks), and the last unlock,
  // which ends the application's loop, would never come.
  void RunsModally(IUnknown* component, HWND window);
  // Forgets every window without unlocking (host shutdown).
  void Clear();

 private:
  void Decide(IUnknown* identity, HWND window);

  TargetRegistry& targets_;
  // Identities of children held by the container (not held here).
  std::set<IUnknown*> waiting_;
  std::set<IUnknown*> locking_;
};
