/*
 * Turns the fixed table of codec offers into a bag of bags, built anew on each GetCodecs call.
 * GetCodecs makes one entry per row, FillEntry writes the row into it, and the caller gets a
 * reference to the finished list. The first argument has no influence on the result.
 */
#include "outputs/CodecManager.h"

#include <string>

#include "foundation/PropertyBag.h"
#include "outputs/CodecOffers.h"

namespace {

InterfacePtr<ITypedPropertyBag> NewBag() {
  InterfacePtr<ITypedPropertyBag> bag;
  PropertyBag::Create(bag.Receive());
  return bag;
}

HRESULT FillEntry(ITypedPropertyBag* entry, const CodecOffer& row) {
  auto info = NewBag();
  auto instantiation = NewBag();
  if (!info.IsSet() || !instantiation.IsSet()) return E_OUTOFMEMORY;
  info->SetString("CodecLongName", row.longName);
  // What a stream made from the codec carries.
  instantiation->SetString("pluginType", row.pluginType);
  instantiation->SetString("codecName", row.name);
  instantiation->SetUInt32("codecFlavor", row.flavor);
  entry->SetString("pluginType", row.pluginType);
  entry->SetBag("CodecSpecificInfo", info.Get());
  entry->SetString("codecName", row.name);
  entry->SetUInt32("codecFlavor", row.flavor);
  entry->SetUInt32("avgBitrate", row.bitrate);
  entry->SetBag("instantiationProps", instantiation.Get());
  return S_OK;
}

}  // namespace

HRESULT CodecManager::GetCodecs(ULONG, IUnknown** entries) {
  if (!entries) return E_POINTER;
  *entries = nullptr;
  auto list = NewBag();
  if (!list.IsSet()) return E_OUTOFMEMORY;
  int index = 0;
  for (int offer = 0; offer < kCodecOfferCount; ++offer) {
    const CodecOffer& row = kCodecOffers[offer];
    auto entry = NewBag();
    if (!entry.IsSet()) return E_OUTOFMEMORY;
    const HRESULT hr = FillEntry(entry.Get(), row);
    if (FAILED(hr)) return hr;
    // Keys count up from zero in table order, so the nine rows become codec0 to codec8, with tv9
    // at codec0.
    list->SetBag(("codec" + std::to_string(index++)).c_str(), entry.Get());
  }
  // Handed out only at the end, so an early return leaves the caller's pointer null.
  list.AddRefTo(entries);
  return S_OK;
}
