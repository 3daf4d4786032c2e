/*
 * Stands in for a target as a listener without holding a reference to it, passing interface
 * queries on until Detach clears the pointer, which must happen before the target goes.
 */
#include "controls/common/WeakListener.h"

InterfacePtr<IUnknown> WeakListener::For(IUnknown* target) {
  IUnknown* made = nullptr;
  if (FAILED(CreateAggregatable<WeakListener>(nullptr, &made))) return {};
  static_cast<WeakListener*>(static_cast<AggregatableObject*>(made))->target_ = target;
  return InterfacePtr<IUnknown>::Adopt(made);
}

void WeakListener::Detach(IUnknown* listener) {
  if (!listener) return;
  // The stand-in's own IUnknown is the object itself.
  static_cast<WeakListener*>(static_cast<AggregatableObject*>(listener))->target_ = nullptr;
}

HRESULT WeakListener::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown)) return Answer(static_cast<AggregatableObject*>(this), out);
  if (!target_) return Answer(nullptr, out);
  return target_->QueryInterface(iid, out);
}
