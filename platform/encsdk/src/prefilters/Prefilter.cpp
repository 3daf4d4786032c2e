/*
 * Gives a prefilter its name and status, and a level meter its running meter. CreateFrom and
 * Loaded both end in Describe, which fills in a missing name from the type and judges the name
 * against the known table. The meter is made on first need, by SetMeterChannels or by
 * GetObjectByName, and then kept, so both work on the same object.
 */
#include "prefilters/Prefilter.h"

#include <cstring>

#include "jobs/SdkCreation.h"

namespace {

constexpr char kLevelMeter[] = "qm-prefilter-levelmeter";

struct KnownPrefilter {
  const char* name;
  const char* type;
};

const KnownPrefilter kKnown[] = {
    {"qm-prefilter-inputcropping", "inputCroppingPrefilter"},
    {"qm-prefilter-deinterlace", "deinterlacePrefilter"},
    {"qm-prefilter-videonoisereduction", "videoNoiseReductionPrefilter"},
    {"qm-prefilter-blacklevel", "blackLevelPrefilter"},
    {"qm-prefilter-audiogain", "audioGainPrefilter"},
    {kLevelMeter, "levelMeterPrefilter"},
};

// Only these two are made from their type alone.
const char* NameOfType(const char* type) {
  if (std::strcmp(type, "audioGainPrefilter") == 0) return "qm-prefilter-audiogain";
  if (std::strcmp(type, "levelMeterPrefilter") == 0) return kLevelMeter;
  return nullptr;
}

bool IsKnown(const char* name) {
  for (const KnownPrefilter& known : kKnown) {
    if (std::strcmp(known.name, name) == 0) return true;
  }
  return false;
}

}  // namespace

HRESULT Prefilter::CreateFrom(ITypedPropertyBag* settings, IUnknown** out) {
  const HRESULT hr = CreateSdkObjectFrom<Prefilter, ITypedPropertyBag>(settings, out);
  if (FAILED(hr)) return hr;
  // Goes back through ITypedPropertyBag, the face the object was created with, before the downcast
  // to the class.
  static_cast<Prefilter*>(static_cast<ITypedPropertyBag*>(*out))->Describe();
  return S_OK;
}

HRESULT Prefilter::Loaded() {
  Describe();
  return S_OK;
}

void Prefilter::Describe() {
  const char* name = nullptr;
  const char* type = nullptr;
  // A name already present wins and the type is not read. Without one, levelMeterPrefilter gives
  // qm-prefilter-levelmeter and Okay, while deinterlacePrefilter gives no name and so
  // initializationFailed.
  if (FAILED(GetString("pluginName", &name)) && SUCCEEDED(GetString("pluginType", &type)) &&
      (name = NameOfType(type)) != nullptr) {
    SetString("pluginName", name);
  }
  SetString("Status", name && IsKnown(name) ? "Okay" : "initializationFailed");
}

bool Prefilter::IsLevelMeter() {
  const char* name = nullptr;
  return SUCCEEDED(GetString("pluginName", &name)) && name && std::strcmp(name, kLevelMeter) == 0;
}

LevelMeterSignal* Prefilter::Meter() {
  if (!meter_.IsSet()) meter_ = MakeRef<IKestrinLevelMeterPrefilter, LevelMeterSignal>(2);
  // Only a LevelMeterSignal is ever stored in meter_, so the downcast holds. A failed creation
  // gives null, and the next call tries again.
  return static_cast<LevelMeterSignal*>(meter_.Get());
}

void Prefilter::SetMeterChannels(LONG channels) {
  if (IsLevelMeter() && Meter()) Meter()->SetChannels(channels);
}

HRESULT Prefilter::GetObjectByName(const char* name, IUnknown** object) {
  if (!object) return E_POINTER;
  if (!name || std::strcmp(name, "fdPrefilter") != 0 || !IsLevelMeter()) return E_FAIL;
  if (!Meter()) return E_OUTOFMEMORY;
  return HandOut(meter_, object);
}
