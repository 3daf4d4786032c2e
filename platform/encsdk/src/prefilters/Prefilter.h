#pragma once
// A prefilter made from a bag: its settings, with "pluginName" (derived from
// "pluginType" for the audio gain and the level meter, whose records carry
// only the type) and "Status": "Okay" for the prefilters the SDK knows,
// "initializationFailed" for any other name. A level meter also has its
// running meter, the inner object "fdPrefilter".
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/LevelMeterFaces.h"
#include "jobs/SdkObject.h"
#include "prefilters/LevelMeterSignal.h"

class Prefilter final : public SdkObject<ITypedPropertyBag, IKestrinPrefilterObject, IKestrinObjectByName> {
 public:
  static HRESULT CreateFrom(ITypedPropertyBag* settings, IUnknown** out);

  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVPrefilter; }
  // Read back from stored settings, it names and judges itself again.
  HRESULT STDMETHODCALLTYPE Loaded() override;

  // "fdPrefilter" of a level meter; E_FAIL for any other.
  HRESULT STDMETHODCALLTYPE GetObjectByName(const char* name, IUnknown** object) override;

  bool IsLevelMeter();
  // The channels a level meter measures: the input's audio channels, told
  // by the run.
  void SetMeterChannels(LONG channels);

 private:
  void Describe();
  // The meter, made on first use (two channels until told).
  LevelMeterSignal* Meter();

  InterfacePtr<IKestrinLevelMeterPrefilter> meter_;
};
