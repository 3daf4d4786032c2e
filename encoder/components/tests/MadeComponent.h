#pragma once
// A component made through the creator protocol its library row uses, held
// with its concrete type.
#include <gtest/gtest.h>

#include "FakeObject.h"

template <class Component>
testsupport::FakeRef<Component> MadeComponent() {
  IUnknown* unknown = nullptr;
  EXPECT_EQ(CreateAggregatable<Component>(nullptr, &unknown), S_OK);
  testsupport::FakeRef<Component> held(static_cast<Component*>(static_cast<AggregatableObject*>(unknown)));
  if (unknown) unknown->Release();
  return held;
}
