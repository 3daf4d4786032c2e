/*
 * Creates objects by class id: typed bags and the two range classes here, the rest through the
 * object broker. CreateInstanceWithOuter refuses a non-null outer and otherwise ends in
 * CreateInstance, so both share one choice of classes.
 */
#include "prefilters/PrefilterContext.h"

#include "core/dll/ObjectBrokerClient.h"
#include "foundation/PropertyBag.h"
#include "prefilters/RangeObjects.h"

HRESULT PrefilterContext::Create(IUnknown** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IKSOObjectFactory, PrefilterContext>(), out);
}

HRESULT PrefilterContext::CreateInstance(REFCLSID clsid, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The bag is asked for by its interface id, used here as a class id.
  if (IsEqualCLSID(clsid, IID_ITypedPropertyBag)) {
    InterfacePtr<ITypedPropertyBag> bag;
    const HRESULT hr = PropertyBag::Create(bag.Receive());
    if (FAILED(hr)) return hr;
    bag.AddRefTo(out);
    return S_OK;
  }
  if (IsEqualCLSID(clsid, CLSID_UInt32RangeObject)) return HandOut(MakeRef<IUInt32Range, UInt32RangeObject>(), out);
  if (IsEqualCLSID(clsid, CLSID_DoubleRangeObject)) return HandOut(MakeRef<IDoubleRange, DoubleRangeObject>(), out);
  // Buffers and property lists, which plug-in libraries describe themselves with.
  return ObjectBrokerClient::Instance().CreateInstance(clsid, IID_IUnknown, reinterpret_cast<void**>(out));
}

HRESULT PrefilterContext::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  if (outer) {
    // The result is cleared on refusal too, as CreateInstance does before it makes anything.
    if (out) *out = nullptr;
    return CLASS_E_NOAGGREGATION;
  }
  return CreateInstance(clsid, out);
}
