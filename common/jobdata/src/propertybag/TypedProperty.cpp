/*
 * Wraps a value node in a new property view that shares the node instead of copying it.
 */
#include "propertybag/TypedProperty.h"

HRESULT TypedProperty::Create(NodePtr node, ITypedProperty** out) {
  if (!out) return E_POINTER;
  if (!node) return E_OUTOFMEMORY;
  return HandOut(MakeRef<ITypedProperty, TypedProperty>(std::move(node)), out);
}
