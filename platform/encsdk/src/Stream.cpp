/*
 * Makes audience streams, blank or filled from a bag of settings; a null bag also gives a blank
 * stream.
 */
#include "Stream.h"

#include "foundation/PropertyBagTools.h"

HRESULT Stream::CreateBlank(IUnknown** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<ITypedPropertyBag, Stream>(), out);
}

HRESULT Stream::CreateFrom(ITypedPropertyBag* settings, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  InterfacePtr<ITypedPropertyBag> stream = MakeRef<ITypedPropertyBag, Stream>();
  if (!stream.IsSet()) return E_OUTOFMEMORY;
  if (settings) {
    // Two separate copies: the stream's own settings, and the bag as given.
    InterfacePtr<IPropertyBagTools> tools;
    InterfacePtr<ITypedPropertyBag> own, userBag;
    HRESULT hr = PropertyBagTools::Create(tools.Receive());
    if (FAILED(hr)) return hr;
    tools->DeepCopy(settings, own.Receive());
    tools->DeepCopy(settings, userBag.Receive());
    // The copies themselves tell whether DeepCopy worked, as its result is not looked at.
    if (!own.IsSet() || !userBag.IsSet()) return E_OUTOFMEMORY;
    InterfacePtr<ITypedPropertyEnumerator> walk;
    own->Enumerate(walk.Receive());
    InterfacePtr<ITypedProperty> p;
    for (hr = walk->First(p.Receive()); SUCCEEDED(hr) && hr != kPropertyEnumEnd; hr = walk->Next(p.Receive())) {
      stream->SetProperty(p.Get());
    }
    // Set after the walk, so this copy is what the name ends up with even if the given settings
    // carried a property called the same.
    stream->SetObject("userSpecifiedPropBag", userBag.Get());
  }
  stream.AddRefTo(out);
  return S_OK;
}
