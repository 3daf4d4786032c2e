#pragma once
// Test doubles are multi-interface objects made directly, with one reference
// held by the returned holder, so a test keeps their concrete type.
#include <utility>

#include "core/AggregatableObject.h"
#include "core/InterfacePtr.h"

namespace testsupport {

template <class Fake, class... Args>
InterfacePtr<Fake> MakeFake(Args&&... args) {
  Fake* fake = new Fake(std::forward<Args>(args)...);
  fake->AddRef();
  return InterfacePtr<Fake>::Adopt(fake);
}

// The fake's identity, for calls that take an IUnknown (fakes with several
// interfaces have several IUnknown bases).
template <class Fake>
IUnknown* Unknown(const InterfacePtr<Fake>& fake) {
  return static_cast<AggregatableObject*>(fake.Get());
}

}  // namespace testsupport
