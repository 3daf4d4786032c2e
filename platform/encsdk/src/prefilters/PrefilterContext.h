#pragma once
// The context the SDK hands a prefilter: its object factory makes typed
// property bags and the two range classes of format negotiation, and hands
// every other class to the object broker.
#include "foundation/RefObject.h"
#include "interfaces/ObjectFactory.h"

class PrefilterContext final : public RefObject<IKSOObjectFactory> {
 public:
  static HRESULT Create(IUnknown** out);

  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  // Nothing the context makes can be aggregated.
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) override;
};
