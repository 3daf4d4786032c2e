#pragma once
// How the factory's table makes an object of a class: empty, or taking the
// settings of a bag.
#include "foundation/RefObject.h"
#include "jobmodel/TypedPropertyBag.h"

// Stores a copy of every setting of `settings` (nested bags copied too) in `target`.
HRESULT CopySettingsInto(ITypedPropertyBag* target, ITypedPropertyBag* settings);

template <class T, class Face>
HRESULT CreateSdkObject(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return HandOut(MakeRef<Face, T>(), out);
}

// An object of the class with the bag's settings; no bag gives an empty one.
template <class T, class Face>
HRESULT CreateSdkObjectFrom(ITypedPropertyBag* settings, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  InterfacePtr<Face> object = MakeRef<Face, T>();
  if (!object.IsSet()) return E_OUTOFMEMORY;
  if (settings) {
    const HRESULT hr = CopySettingsInto(object.Get(), settings);
    if (FAILED(hr)) return hr;
  }
  object.AddRefTo(out);
  return S_OK;
}
