/*
 * Walks the codec entries a product offers and passes on those whose "pluginType" text equals the
 * wanted one, case included. Finding no match is still a success.
 */
#include "kestrin/CodecOffers.h"

#include <cstring>

HRESULT ForEachCodecOffer(IKestrinWindowOpener* product, const char* pluginType,
                          const std::function<void(ITypedPropertyBag*)>& take) {
  if (!product || !pluginType) return E_POINTER;
  InterfacePtr<IUnknown> offers;
  InterfacePtr<ITypedPropertyBag> list;
  InterfacePtr<ITypedPropertyEnumerator> entries;
  HRESULT hr = product->QueryCodecs(offers.Receive());
  if (SUCCEEDED(hr)) hr = list.QueryFrom(offers.Get());
  if (SUCCEEDED(hr)) hr = list->EnumerateBags(entries.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedProperty> entry;
  // A failed step ends the walk just as the end mark does, and the result is S_OK in both cases.
  for (HRESULT walk = entries->First(entry.Receive()); SUCCEEDED(walk) && walk != kPropertyEnumEnd;
       walk = entries->Next(entry.Receive())) {
    InterfacePtr<ITypedPropertyBag> codec;
    const char* type = nullptr;
    if (SUCCEEDED(entry->GetBag(codec.Receive())) && SUCCEEDED(codec->GetString("pluginType", &type)) && type &&
        std::strcmp(type, pluginType) == 0) {
      // The reference is dropped after this call, so a callback that keeps the bag must add its
      // own.
      take(codec.Get());
    }
  }
  return S_OK;
}
