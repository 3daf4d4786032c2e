/*
 * Declares a reference-counted object that is handed out as IPropertyBagTools. Its operations take
 * interface pointers rather than stores, and the class adds no fields of its own, so nothing is
 * carried here from one call to the next.
 */
#pragma once
// The service object that compares, intersects and deep-copies bags and
// properties of any implementation.
#include "foundation/RefObject.h"
#include "jobmodel/TypedPropertyBag.h"

class PropertyBagTools final : public RefObject<IPropertyBagTools> {
 public:
  static HRESULT Create(IPropertyBagTools** out);

  HRESULT STDMETHODCALLTYPE CommonValue(ITypedProperty* a, ITypedProperty* b,
                                        ITypedProperty** common) override;
  HRESULT STDMETHODCALLTYPE IsSubset(ITypedPropertyBag* a, ITypedPropertyBag* b,
                                     ITypedPropertyBag** common, ITypedPropertyBag** differing) override;
  // With no out parameter, the verdict shares the HRESULT with any failure.
  HRESULT STDMETHODCALLTYPE AreEqual(ITypedPropertyBag* a, ITypedPropertyBag* b) override;
  HRESULT STDMETHODCALLTYPE ArePropertiesEqual(ITypedProperty* a, ITypedProperty* b) override;
  HRESULT STDMETHODCALLTYPE CopyProperty(ITypedProperty* property, ITypedProperty** copy) override;
  HRESULT STDMETHODCALLTYPE DeepCopy(ITypedPropertyBag* source, ITypedPropertyBag** copy) override;
};
