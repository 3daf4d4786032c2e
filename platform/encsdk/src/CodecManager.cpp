/*
 * Builds a bag of codec entries from a constant table, with new bags on every call and the kind
 * argument ignored. GetCodecs makes one entry per row, FillEntry writes the row into it, and the
 * list is handed out only when complete.
 */
#include "CodecManager.h"

#include <string>

#include "foundation/PropertyBag.h"

namespace {

struct CodecRow {
  const char* pluginType;
  const char* name;
  const char* longName;
  ULONG flavor;
  ULONG bitrate;
};

// Row order decides the keys: the first row becomes "codec0" and the last "codec3".
const CodecRow kCodecs[] = {
    {"videoCodec", "kvv9", "KV Video 9", 0, 300000},
    {"videoCodec", "kvv8", "KV Video 8", 1, 150000},
    {"audioCodec", "kva", "KV Audio", 0, 64000},
    {"audioCodec", "kvvoice", "KV Voice", 1, 16000},
};

// The result of Create is not passed on, so callers must test IsSet before using the bag.
InterfacePtr<ITypedPropertyBag> NewBag() {
  InterfacePtr<ITypedPropertyBag> bag;
  PropertyBag::Create(bag.Receive());
  return bag;
}

HRESULT FillEntry(ITypedPropertyBag* entry, const CodecRow& row) {
  auto info = NewBag();
  auto instantiation = NewBag();
  // Both inner bags are checked before the entry is written to, so running out of memory here
  // leaves it untouched.
  if (!info.IsSet() || !instantiation.IsSet()) return E_OUTOFMEMORY;
  info->SetString("CodecLongName", row.longName);
  instantiation->SetString("codecName", row.name);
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
  for (const CodecRow& row : kCodecs) {
    auto entry = NewBag();
    if (!entry.IsSet()) return E_OUTOFMEMORY;
    const HRESULT hr = FillEntry(entry.Get(), row);
    if (FAILED(hr)) return hr;
    list->SetBag(("codec" + std::to_string(index++)).c_str(), entry.Get());
  }
  list.AddRefTo(entries);
  return S_OK;
}
