/*
 * Makes a new property bag and hands it out through its interface.
 */
#include "foundation/PropertyBag.h"

HRESULT PropertyBag::Create(ITypedPropertyBag** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<ITypedPropertyBag, PropertyBag>(), out);
}
