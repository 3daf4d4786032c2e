#pragma once
// The broker's root object: creates its object classes by class id.
#include "core/com/AggregatableObject.h"
#include "interfaces/ObjectFactory.h"

class BrokerRoot final : public MultiInterfaceObject<IKSOObjectFactory> {
 public:
  // E_FAIL for a class id the broker does not make.
  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer,
                                                    IUnknown** out) override;
};
