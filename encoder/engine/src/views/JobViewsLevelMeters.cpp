// The selected job's level meters on the audio visualisation manager: the
// job's level-meter prefilters are its taps, "pre" (before the gain) and
// "post" (after it).
#include <bitset>
#include <string>

#include "engine/JobMedia.h"
#include "engine/JobViews.h"
#include "engine/KestrinProduct.h"
#include "engine/PrefilterRecords.h"
#include "kestrin/AudioMeterFaces.h"

namespace {

constexpr char kLevelMeter[] = "qm-prefilter-levelmeter";

// The input's channels: the bits of "audioChannelFormat", else
// "audioChannels"; 0 when neither reads.
LONG AudioChannels(ITypedPropertyBag* input) {
  ULONG value = 0;
  if (SUCCEEDED(input->GetUInt32("audioChannelFormat", &value))) return static_cast<LONG>(std::bitset<32>(value).count());
  return SUCCEEDED(input->GetUInt32("audioChannels", &value)) ? static_cast<LONG>(value) : 0;
}

}  // namespace

void JobViews::ReleaseLevelMeters() {
  meteredJob_ = nullptr;
  auto meters = product_.AudioMeters();
  if (!meters.IsSet()) return;
  meters->Stop();
  meters->UnregisterLevelPrefilter(0);
  meters->UnregisterLevelPrefilter(1);
}

void JobViews::ConnectLevelMeters(JobRecord* job) {
  ReleaseLevelMeters();
  auto meters = product_.AudioMeters();
  if (!meters.IsSet()) return;
  InterfacePtr<IKVFilterChain> chain;
  if (!job || !job->sdkJob.IsSet() || FAILED(InputChain(job->sdkJob.Get(), chain.Receive()))) {
    meters->ShowStereoLabels();
    return;
  }
  ULONG pre = 0;
  InterfacePtr<ITypedPropertyBag> meter;
  if (FAILED(FindPrefilter(chain.Get(), kLevelMeter, meter.Receive(), &pre))) return;
  meters->RegisterLevelPrefilter(meter.Get(), 0);
  // The "post" meter is the next one after the "pre" one.
  for (ULONG index = pre + 1; AudioEnabled(job->sdkJob.Get()) && index < chain->GetFilterCount(); ++index) {
    InterfacePtr<ITypedPropertyBag> entry;
    const char* name = nullptr;
    if (SUCCEEDED(chain->GetFilter(index, entry.Receive())) && SUCCEEDED(entry->GetString("pluginName", &name)) &&
        name && std::string(name) == kLevelMeter) {
      meters->RegisterLevelPrefilter(entry.Get(), 1);
      break;
    }
  }
  if (const LONG channels = AudioChannels(chain.Get()); channels > 0) meters->SetChannelCount(channels);
  meters->Start();
  meteredJob_ = job;
}
