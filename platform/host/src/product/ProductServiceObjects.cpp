/*
 * Draws ids from an atomic counter, so concurrent callers get different ones, and limits a
 * component's queries to two interfaces.
 */
#include "product/ProductServiceObjects.h"

HRESULT IdSource::NextId(long* id) {
  if (id == nullptr) return E_INVALIDARG;
  *id = next_.fetch_add(1);
  return S_OK;
}

HRESULT ComponentService2B62::InnerQueryInterface(REFIID iid, void** out) {
  const bool answers = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IComponentService2B62);
  return Answer(answers ? static_cast<AggregatableObject*>(this) : nullptr, out);
}
