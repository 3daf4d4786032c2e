#pragma once
// How the control library makes its components: each class is instantiated
// as LockedComponent<Class>, which holds the library lock from construction
// to destruction. CreateLockedComponent<Class> is the creator of the class's
// registration row.
#include "controls/common/LibraryLock.h"
#include "core/com/AggregatableObject.h"

namespace locked_component_detail {

// The lock a creator hands to the component it is constructing. The creator
// protocol constructs objects without arguments, so the lock travels beside
// it, for the duration of one creation on the creating thread.
class PendingLock {
 public:
  explicit PendingLock(ILibraryLock* lock) : previous_(current_) { current_ = lock; }
  ~PendingLock() { current_ = previous_; }
  PendingLock(const PendingLock&) = delete;
  PendingLock& operator=(const PendingLock&) = delete;

  static ILibraryLock* Current() { return current_; }

 private:
  ILibraryLock* previous_;
  static inline thread_local ILibraryLock* current_ = nullptr;
};

}  // namespace locked_component_detail

template <class Component>
class LockedComponent final : public Component {
 public:
  // Unlocks before the component's own destructors run.
  ~LockedComponent() override { lock_->Unlock(); }

 private:
  friend HRESULT CreateAggregatable<LockedComponent>(IUnknown* outer, IUnknown** out);

  LockedComponent() : lock_(locked_component_detail::PendingLock::Current()) { lock_->Lock(); }

  ILibraryLock* const lock_;
};

// The creator protocol of the control library: E_POINTER for a null out, the
// lock taken as the object is constructed, FinalConstruct, then the object
// handed out as its controlling (or, with an outer object, inner) IUnknown.
// An object that fails is destroyed, which gives the lock back.
template <class Component>
HRESULT CreateLockedComponent(ILibraryLock* lock, IUnknown* outer, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!lock) return E_INVALIDARG;
  const locked_component_detail::PendingLock pending(lock);
  return CreateAggregatable<LockedComponent<Component>>(outer, out);
}
