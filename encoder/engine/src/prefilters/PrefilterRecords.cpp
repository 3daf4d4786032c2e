/*
 * Finds, counts, removes, copies and appends the entries of a filter chain, which are told apart
 * by an exact match of their "pluginName". FindPrefilter gives the first match, and the removals
 * build on it. A new entry takes two steps: NewPrefilterRecord makes a bag with the type, the
 * caller adds the settings, and AppendPrefilter has the factory turn it into a filter at the end
 * of the chain.
 */
#include "engine/PrefilterRecords.h"

#include <cstring>

#include "core/com/InterfacePtr.h"

namespace {

bool NameIs(ITypedPropertyBag* entry, const char* pluginName) {
  const char* name = nullptr;
  return entry && SUCCEEDED(entry->GetString("pluginName", &name)) && name && std::strcmp(name, pluginName) == 0;
}

}  // namespace

HRESULT InputChain(IKVJob* job, IKVFilterChain** chain) {
  if (!chain) return E_POINTER;
  *chain = nullptr;
  if (!job) return E_INVALIDARG;
  InterfacePtr<ITypedPropertyBag> input;
  HRESULT hr = job->GetInput(input.Receive());
  if (FAILED(hr)) return hr;
  if (!input.IsSet()) return E_FAIL;
  return input->QueryInterface(IID_IKVFilterChain, reinterpret_cast<void**>(chain));
}

// Both outputs may be null. `found` receives a reference that the caller releases; `index` is not
// touched when there is no match. Entries that cannot be read are passed over.
HRESULT FindPrefilter(IKVFilterChain* chain, const char* pluginName, ITypedPropertyBag** found, ULONG* index) {
  if (found) *found = nullptr;
  if (!chain) return E_INVALIDARG;
  if (!pluginName) return E_POINTER;
  const ULONG count = chain->GetFilterCount();
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> entry;
    if (FAILED(chain->GetFilter(i, entry.Receive())) || !NameIs(entry.Get(), pluginName)) continue;
    if (index) *index = i;
    if (found) entry.AddRefTo(found);
    return S_OK;
  }
  return E_FAIL;
}

ULONG CountPrefilters(IKVFilterChain* chain, const char* pluginName) {
  if (!chain || !pluginName) return 0;
  ULONG matches = 0;
  const ULONG count = chain->GetFilterCount();
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> entry;
    if (SUCCEEDED(chain->GetFilter(i, entry.Receive())) && NameIs(entry.Get(), pluginName)) ++matches;
  }
  return matches;
}

HRESULT RemovePrefilter(IKVFilterChain* chain, const char* pluginName) {
  ULONG index = 0;
  const HRESULT hr = FindPrefilter(chain, pluginName, nullptr, &index);
  return FAILED(hr) ? hr : chain->RemoveFilter(index);
}

// Removing an entry shifts the ones after it, so each round searches from the start again. The
// loop ends at the first failure, usually because no match is left, and the result is S_OK even if
// there was none.
HRESULT RemoveAllPrefilters(IKVFilterChain* chain, const char* pluginName) {
  while (SUCCEEDED(RemovePrefilter(chain, pluginName))) {
  }
  return S_OK;
}

// Entries appended before a failure stay in the target.
HRESULT CopyPrefilters(IKVFilterChain* source, IKVFilterChain* target) {
  if (!source || !target) return E_INVALIDARG;
  const ULONG count = source->GetFilterCount();
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> entry;
    HRESULT hr = source->GetFilter(i, entry.Receive());
    if (SUCCEEDED(hr)) hr = target->AppendFilter(entry.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT NewPrefilterRecord(IKVJobFactory* factory, const char* pluginType, ITypedPropertyBag** record) {
  if (!record) return E_POINTER;
  *record = nullptr;
  if (!factory || !pluginType) return E_INVALIDARG;
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> bag;
  HRESULT hr = factory->CreateInstance(IID_ITypedPropertyBag, made.Receive());
  if (SUCCEEDED(hr)) hr = bag.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = bag->SetString("pluginType", pluginType);
  // The caller gets the record once its type is stored; on an earlier failure it stays null.
  if (SUCCEEDED(hr)) bag.AddRefTo(record);
  return hr;
}

HRESULT AppendPrefilter(IKVJobFactory* factory, IKVFilterChain* chain, ITypedPropertyBag* record) {
  if (!factory || !chain || !record) return E_INVALIDARG;
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> filter;
  HRESULT hr = factory->CreateFromProperties(CLSID_KVPrefilter, record, made.Receive(), 1, 0);
  if (SUCCEEDED(hr)) hr = filter.QueryFrom(made.Get());
  return SUCCEEDED(hr) ? chain->AppendFilter(filter.Get()) : hr;
}
