/*
 * Reads and writes the settings of chain entries and keeps the entries in order. The Read
 * functions look their entry up by name; without one they return the error and leave the caller's
 * values alone, while a missing key falls back to a default or to the caller's value.
 * PlaceVideoPrefilter sorts a video filter in by its type. RebuildAudioPrefilters lays the audio
 * entries out anew around whatever else the chain holds.
 */
#include "engine/PrefilterSettings.h"

#include <cstring>

#include "EngineLog.h"
#include "core/com/InterfacePtr.h"
#include "engine/PrefilterRecords.h"

namespace {

// The position in this array is the place number, so its order and length must agree with the loop
// in PlaceOfType and with the places that callers pass.
constexpr const char* kVideoOrder[] = {"inputCroppingPrefilter", "deinterlacePrefilter",
                                       "videoNoiseReductionPrefilter", "blackLevelPrefilter"};

int PlaceOfType(const char* type) {
  for (int place = 0; place < 4; ++place) {
    if (std::strcmp(type, kVideoOrder[place]) == 0) return place;
  }
  // Types without a place, such as the audio ones, get -1. That is never greater than a place, so
  // no video filter is moved in front of them.
  return -1;
}

// The first entry of the name, or the error that there is none.
HRESULT Entry(IKVFilterChain* chain, const char* name, InterfacePtr<ITypedPropertyBag>* entry) {
  return FindPrefilter(chain, name, entry->Receive(), nullptr);
}

// A flag the record may lack: `fallback` then, or the caller's value when
// `fallback` is null.
void ReadFlag(ITypedPropertyBag* entry, const char* key, LONG* value, const LONG* fallback) {
  BOOL flag = FALSE;
  if (SUCCEEDED(entry->GetBool(key, &flag))) {
    *value = flag ? 1 : 0;
  } else if (fallback) {
    *value = *fallback;
  }
}

constexpr LONG kEnabledByDefault = 1;

HRESULT AppendLevelMeter(IKVJobFactory* factory, IKVFilterChain* chain) {
  InterfacePtr<ITypedPropertyBag> record;
  HRESULT hr = NewPrefilterRecord(factory, "levelMeterPrefilter", record.Receive());
  if (SUCCEEDED(hr)) hr = AppendPrefilter(factory, chain, record.Get());
  return hr;
}

}  // namespace

// Moves the entry at `index` before the first one with a higher place. With cropping, black level
// and a new deinterlace at index 2, place 1, black level's 3 is the first higher place, so the
// entry moves to index 1. If no entry ranks higher it stays where it is.
HRESULT PlaceVideoPrefilter(IKVFilterChain* chain, ULONG index, int place) {
  if (!chain) return E_INVALIDARG;
  const ULONG count = chain->GetFilterCount();
  if (index + 1 > count) return E_FAIL;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> entry;
    const char* type = nullptr;
    HRESULT hr = chain->GetFilter(i, entry.Receive());
    if (SUCCEEDED(hr)) hr = entry->GetString("pluginType", &type);
    if (FAILED(hr)) return hr;
    if (PlaceOfType(type) > place) return chain->MoveFilter(index, i);
  }
  return S_OK;
}

// The record stores a corner and a size, the caller gets edges: left 10 and width 300 give right
// 310. Missing numbers count as 0.
HRESULT ReadInputCropping(IKVFilterChain* chain, LONG* enabled, CropRectangle* crop) {
  InterfacePtr<ITypedPropertyBag> entry;
  const HRESULT hr = Entry(chain, kCroppingName, &entry);
  if (FAILED(hr)) return hr;
  ReadFlag(entry.Get(), "enabled", enabled, nullptr);
  ULONG left = 0, top = 0, width = 0, height = 0;
  entry->GetUInt32("left", &left);
  entry->GetUInt32("top", &top);
  entry->GetUInt32("width", &width);
  entry->GetUInt32("height", &height);
  crop->left = static_cast<LONG>(left);
  crop->top = static_cast<LONG>(top);
  crop->right = static_cast<LONG>(left + width);
  crop->bottom = static_cast<LONG>(top + height);
  return S_OK;
}

HRESULT ReadDeinterlace(IKVFilterChain* chain, DeinterlaceSettings* settings) {
  InterfacePtr<ITypedPropertyBag> entry;
  const HRESULT hr = Entry(chain, kDeinterlaceName, &entry);
  if (FAILED(hr)) return hr;
  ReadFlag(entry.Get(), "enabled", &settings->enabled, &kEnabledByDefault);
  ReadFlag(entry.Get(), "manual", &settings->manual, nullptr);
  ReadFlag(entry.Get(), "deinterlace", &settings->deinterlace, nullptr);
  ReadFlag(entry.Get(), "inverseTelecine", &settings->inverseTelecine, nullptr);
  return S_OK;
}

HRESULT ReadNoiseReduction(IKVFilterChain* chain, LONG* enabled, LONG* level) {
  InterfacePtr<ITypedPropertyBag> entry;
  const HRESULT hr = Entry(chain, kNoiseReductionName, &entry);
  if (FAILED(hr)) return hr;
  ReadFlag(entry.Get(), "enabled", enabled, &kEnabledByDefault);
  // "high" gives 1; another text or a missing level gives 0.
  const char* text = nullptr;
  *level = SUCCEEDED(entry->GetString("level", &text)) && text && std::strcmp(text, "high") == 0 ? 1 : 0;
  return S_OK;
}

HRESULT ReadBlackLevel(IKVFilterChain* chain, LONG* enabled) {
  InterfacePtr<ITypedPropertyBag> entry;
  const HRESULT hr = Entry(chain, kBlackLevelName, &entry);
  if (FAILED(hr)) return hr;
  ReadFlag(entry.Get(), "enabled", enabled, &kEnabledByDefault);
  return S_OK;
}

HRESULT ReadAudioGain(IKVFilterChain* chain, float* gain, LONG* enabled) {
  InterfacePtr<ITypedPropertyBag> entry;
  HRESULT hr = Entry(chain, kAudioGainName, &entry);
  if (FAILED(hr)) return hr;
  double value = 0.0;
  hr = entry->GetDouble("gain", &value);
  if (FAILED(hr)) return hr;
  *gain = static_cast<float>(value);
  // A record without "enabled" counts as on when its gain is not zero: 2.5 reads as enabled, 0 as
  // disabled.
  const LONG fromGain = value != 0.0 ? 1 : 0;
  ReadFlag(entry.Get(), "enabled", enabled, &fromGain);
  return S_OK;
}

HRESULT WriteAudioGain(ITypedPropertyBag* entry, double gain, LONG enabled) {
  HRESULT hr = entry->SetDouble("gain", gain);
  if (SUCCEEDED(hr)) hr = entry->SetBool("enabled", enabled ? TRUE : FALSE);
  return hr;
}

HRESULT AddPreLevelMeter(IKVJobFactory* factory, IKVFilterChain* chain) {
  HRESULT hr = AppendLevelMeter(factory, chain);
  // Before everything else only when something else is there to follow it:
  // with one other entry the meter stays last.
  const ULONG count = chain->GetFilterCount();
  // The count includes the new meter. With two other entries it is 3, and the meter moves from
  // index 2 to 0.
  if (SUCCEEDED(hr) && count >= 3) hr = chain->MoveFilter(count - 1, 0);
  if (FAILED(hr)) ENGINE_LOG(kLogError1, "Couldn't add the audio level PRE prefilter");
  return hr;
}

// The old entries go first, so gain and enabled must have been read before this call. A chain of
// cropping and deinterlace becomes meter, cropping, deinterlace, gain, meter; the gain is left out
// when it is 0 and disabled.
HRESULT RebuildAudioPrefilters(IKVJobFactory* factory, IKVFilterChain* chain, double gain, LONG enabled) {
  if (!chain) return E_INVALIDARG;
  RemoveAllPrefilters(chain, kAudioGainName);
  RemoveAllPrefilters(chain, kLevelMeterName);
  AddPreLevelMeter(factory, chain);
  if (gain != 0.0 || enabled) {
    InterfacePtr<ITypedPropertyBag> record;
    HRESULT hr = NewPrefilterRecord(factory, "audioGainPrefilter", record.Receive());
    if (SUCCEEDED(hr)) hr = WriteAudioGain(record.Get(), gain, enabled);
    if (SUCCEEDED(hr)) hr = AppendPrefilter(factory, chain, record.Get());
    if (FAILED(hr)) ENGINE_LOG(kLogError1, "Couldn't add the audio limiter prefilter");
  }
  // Has to come after the gain to measure its output. Failures of the earlier entries are logged
  // and do not stop this step, whose result is the one returned.
  const HRESULT hr = AppendLevelMeter(factory, chain);
  if (FAILED(hr)) ENGINE_LOG(kLogError1, "Couldn't add the audio level POST prefilter");
  return hr;
}
