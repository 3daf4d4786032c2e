#pragma once
// The factory the SDK hands out: creates the classes of its table.
#include "foundation/RefObject.h"
#include "jobmodel/JobFactoryFace.h"

class JobFactory final : public RefObject<IKVJobFactory> {
 public:
  static HRESULT Create(IKVJobFactory** out);

  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateFromProperties(REFCLSID clsid, ITypedPropertyBag* settings,
                                                 IUnknown** out, ULONG flag, ULONG reserved) override;
};
