#pragma once
// The project's own typed property bag: an empty bag of the class
// IID_ITypedPropertyBag, answering IUnknown and ITypedPropertyBag only.
#include "foundation/PropertyBagImpl.h"

class PropertyBag final : public PropertyBagImpl<ITypedPropertyBag> {
 public:
  // A new empty bag with one reference for the caller.
  static HRESULT Create(ITypedPropertyBag** out);
};
