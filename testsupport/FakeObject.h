#pragma once
// Test doubles are multi-interface objects made directly and held by a
// FakeRef, so a test keeps their concrete type. A fake has one IUnknown base
// per interface; Unknown() and the FakeRef give its identity where an
// IUnknown is taken.
#include <utility>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"

namespace testsupport {

template <class Fake>
IUnknown* Unknown(const InterfacePtr<Fake>& fake) {
  return static_cast<AggregatableObject*>(fake.Get());
}

template <class Fake>
class FakeRef : public InterfacePtr<Fake> {
 public:
  explicit FakeRef(Fake* created) : InterfacePtr<Fake>(created) {}
  operator IUnknown*() const { return Unknown(*this); }  // NOLINT: implicit by design
};

template <class Fake, class... Args>
FakeRef<Fake> MakeFake(Args&&... args) {
  return FakeRef<Fake>(new Fake(std::forward<Args>(args)...));
}

}  // namespace testsupport
