#pragma once
// A prefilter made from a bag: its settings, with "pluginName" (derived from
// "pluginType" for the audio gain and the level meter, whose records carry
// only the type) and "Status": "Okay" for the prefilters the SDK knows,
// "initializationFailed" for any other name.
#include "SdkObject.h"
#include "jobmodel/FilterChainFace.h"

class Prefilter final : public SdkObject<ITypedPropertyBag> {
 public:
  static HRESULT CreateFrom(ITypedPropertyBag* settings, IUnknown** out);

  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVPrefilter; }
  // Read back from stored settings, it names and judges itself again.
  HRESULT STDMETHODCALLTYPE Loaded() override;

 private:
  void Describe();
};
