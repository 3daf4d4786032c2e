#pragma once
// Small helpers for the host's objects on the aggregatable root.
#include <windows.h>

#include <cstring>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"

// Orders class ids by their bytes, for maps keyed by id.
struct ClassIdLess {
  bool operator()(const CLSID& a, const CLSID& b) const { return std::memcmp(&a, &b, sizeof(CLSID)) < 0; }
};

// Creates a T (default-constructed) through the creator protocol; `object`
// receives the class pointer holding the creator's one reference.
template <class T>
HRESULT MakeObject(InterfacePtr<T>& object) {
  IUnknown* unknown = nullptr;
  const HRESULT hr = CreateAggregatable<T>(nullptr, &unknown);
  if (FAILED(hr)) return hr;
  object = InterfacePtr<T>::Adopt(static_cast<T*>(static_cast<AggregatableObject*>(unknown)));
  return S_OK;
}

// Hands `object` out through an out pointer with a reference for the caller;
// E_INVALIDARG for a null out, E_FAIL for a null object.
template <class Interface, class Out>
HRESULT HandOut(Interface* object, Out** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = object;
  if (object == nullptr) return E_FAIL;
  object->AddRef();
  return S_OK;
}

// Hands an object of the aggregatable root out as its IUnknown, with a
// reference for the caller.
template <class T>
HRESULT HandOutUnknown(const InterfacePtr<T>& object, IUnknown** out) {
  return HandOut(static_cast<AggregatableObject*>(object.Get()), out);
}
