#pragma once
// Test doubles are multi-interface objects made directly and held by a
// FakeRef, so a test keeps their concrete type. A fake has one IUnknown base
// per interface; the holder converts to its identity where an IUnknown is taken.
#include <utility>

#include "core/AggregatableObject.h"
#include "core/InterfacePtr.h"

namespace testsupport {

template <class Fake>
class FakeRef {
 public:
  explicit FakeRef(Fake* created) : fake_(created) {}

  Fake* Get() const { return fake_.Get(); }
  Fake* operator->() const { return fake_.Get(); }
  operator IUnknown*() const { return static_cast<AggregatableObject*>(fake_.Get()); }  // NOLINT

 private:
  InterfacePtr<Fake> fake_;
};

template <class Fake, class... Args>
FakeRef<Fake> MakeFake(Args&&... args) {
  return FakeRef<Fake>(new Fake(std::forward<Args>(args)...));
}

}  // namespace testsupport
