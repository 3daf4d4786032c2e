/*
 * Decides for each child of the root container whether it locks the message targets, and pairs
 * each such lock with one unlock. A child goes from Added either straight to Decide or into the
 * waiting set until WindowMade supplies its window. Membership in the locking set records that an
 * unlock is still due.
 */
#include "windowing/RootWindowLocks.h"

#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"
#include "interfaces/NativeWindow.h"

namespace {

IUnknown* ChildIdentity(IUnknown* object) {
  InterfacePtr<IUnknown> identity;
  if (object) identity.QueryFrom(object);
  return identity.Get();  // the container holds it
}

bool LocksTheApplication(HWND window) {
  // No window at this point means an object that is not a window component, and it locks.
  if (!window) return true;
  return !(GetWindowLongPtrA(window, GWL_STYLE) & WS_POPUP) && !GetWindow(window, GW_OWNER);
}

}  // namespace

void RootWindowLocks::Added(IUnknown* child) {
  IUnknown* identity = ChildIdentity(child);
  if (!identity) return;
  const HWND window = NativeWindowOf(child);
  if (!window && FaceOf<INativeWindow>(child).IsSet()) {
    waiting_.insert(identity);
    return;
  }
  Decide(identity, window);
}

void RootWindowLocks::WindowMade(IUnknown* component, HWND window) {
  IUnknown* identity = ChildIdentity(component);
  if (waiting_.erase(identity) != 0) Decide(identity, window);
}

void RootWindowLocks::Decide(IUnknown* identity, HWND window) {
  // A child already in the set is not inserted again, so it never locks twice.
  if (!LocksTheApplication(window) || !locking_.insert(identity).second) return;
  targets_.LockAll();
}

void RootWindowLocks::RunsModally(IUnknown* component, HWND window) {
  if (!LocksTheApplication(window) && locking_.erase(ChildIdentity(component)) != 0) targets_.UnlockAll();
}

void RootWindowLocks::Removed(IUnknown* child) {
  IUnknown* identity = ChildIdentity(child);
  waiting_.erase(identity);
  if (locking_.erase(identity) != 0) targets_.UnlockAll();
}

void RootWindowLocks::Clear() {
  waiting_.clear();
  locking_.clear();
}
