/*
 * Wraps a child collection in an aggregatable object of its own, so that code can create a plain
 * container and use it through IComponentContainer.
 */
#include "core/containers/ChildContainer.h"

HRESULT ChildContainer::Create(IComponentContainer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IUnknown* unknown = nullptr;
  HRESULT hr = CreateAggregatable<ChildContainer>(nullptr, &unknown);
  if (FAILED(hr)) return hr;
  hr = unknown->QueryInterface(IID_IComponentContainer, reinterpret_cast<void**>(out));
  // The query took its own reference, so the creation reference goes; after a failed query this
  // destroys the object.
  unknown->Release();
  return hr;
}

HRESULT ChildContainer::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  void* face = nullptr;
  if (IsEqualIID(iid, IID_IUnknown)) {
    face = static_cast<AggregatableObject*>(this);
  } else if (IsEqualIID(iid, IID_IComponentContainer)) {
    face = static_cast<IComponentContainer*>(&children_);
  }
  return Answer(face, out);
}
