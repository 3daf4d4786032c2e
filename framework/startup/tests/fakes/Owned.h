#pragma once
// A test's reference to an object it made, with the object's class at hand
// for configuring and inspecting it.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"

template <class T>
class Owned {
 public:
  Owned() { CreateAggregatable<T>(nullptr, unknown_.Receive()); }

  T* get() const { return static_cast<T*>(static_cast<AggregatableObject*>(unknown_.Get())); }
  T* operator->() const { return get(); }
  IUnknown* unknown() const { return unknown_.Get(); }

 private:
  InterfacePtr<IUnknown> unknown_;
};
