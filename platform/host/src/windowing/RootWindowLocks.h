#pragma once
// Which windows of the root container lock the application's message
// targets: each top-level window that no other window owns locks every
// target once while it is in the container; popup windows (WS_POPUP) and
// owned windows do not. A window component is placed in the container before
// it makes its native window, so its choice waits until the window service
// has made that window; an object that is no native window component locks
// when it is added. GUI thread.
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
  // Forgets every window without unlocking (host shutdown).
  void Clear();

 private:
  void Decide(IUnknown* identity, HWND window);

  TargetRegistry& targets_;
  // Identities of children held by the container (not held here).
  std::set<IUnknown*> waiting_;
  std::set<IUnknown*> locking_;
};
