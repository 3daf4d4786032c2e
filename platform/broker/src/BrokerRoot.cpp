/*
 * Creates objects by searching a fixed table that pairs a class id with a creation function. Both
 * entry points share that search, and a new class needs just one more row.
 */
#include "BrokerRoot.h"

#include "BrokerBuffer.h"
#include "BrokerPropertyList.h"
#include "WideText.h"
#include "interfaces/PropertyList.h"
#include "interfaces/TextObject.h"

namespace {

struct BrokerClass {
  // Held by reference, so a row must name an id that lives as long as the table.
  const GUID& clsid;
  HRESULT (*create)(IUnknown* outer, IUnknown** out);
};

// Buffers and property lists are made under their interface ids.
const BrokerClass kClasses[] = {
    {CLSID_TextObject, CreateAggregatable<TextObject>},
    {CLSID_PlainTextObject, CreateAggregatable<PlainTextObject>},
    {IID_IKSOBuffer, CreateAggregatable<BrokerBuffer>},
    {IID_IKSOPropertyList, CreateAggregatable<BrokerPropertyList>},
};

}  // namespace

HRESULT BrokerRoot::CreateInstance(REFCLSID clsid, IUnknown** out) {
  return CreateInstanceWithOuter(clsid, nullptr, out);
}

HRESULT BrokerRoot::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const BrokerClass& entry : kClasses) {
    if (IsEqualCLSID(clsid, entry.clsid)) return entry.create(outer, out);
  }
  // No row matched; *out is already null from the clearing above.
  return E_FAIL;
}
