#pragma once
// An empty property bag of the foundation's own kind.
#include <gtest/gtest.h>

#include "core/com/InterfacePtr.h"
#include "foundation/PropertyBag.h"

namespace testsupport {

inline InterfacePtr<ITypedPropertyBag> NewBag() {
  InterfacePtr<ITypedPropertyBag> bag;
  EXPECT_EQ(PropertyBag::Create(bag.Receive()), S_OK);
  return bag;
}

}  // namespace testsupport
