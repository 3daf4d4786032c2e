#pragma once
// A stream of an audience. A stream made from a bag takes its settings and
// keeps a copy of the bag as its object "userSpecifiedPropBag".
#include "SdkObject.h"
#include "jobmodel/JobFactoryFace.h"

class Stream final : public SdkObject<ITypedPropertyBag> {
 public:
  static HRESULT CreateFrom(ITypedPropertyBag* settings, IUnknown** out);

  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVStream; }
};
