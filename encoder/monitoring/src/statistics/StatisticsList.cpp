/*
 * Builds the per-audience statistics of an encoding job and fills in its configured figures.
 * job.statistics holds one entry for each audience at the same index; an entry holds a bag for
 * each enabled stream, and that bag holds a "current" and a "lifetime" bag, which StatisticsBag
 * reaches by name. BuildStatisticsList makes the empty bags and has to run before
 * FillConfigurationStatistics, which writes only into bags that exist already. A lookup that finds
 * nothing gives an empty pointer, so callers test the result before using it.
 */
#include "monitoring/StatisticsList.h"

#include <algorithm>
#include <cstring>

#include "foundation/EncodingSettings.h"
#include "jobmodel/StreamStatisticsFace.h"

namespace {

// Empty when the factory is null, when it makes no bag or when the object lacks the bag interface.
// Callers report all three as E_OUTOFMEMORY.
InterfacePtr<ITypedPropertyBag> NewBag(IKVJobFactory* factory) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> bag;
  if (factory && SUCCEEDED(factory->CreateInstance(IID_ITypedPropertyBag, made.Receive()))) bag.QueryFrom(made.Get());
  return bag;
}

// A stream's bag holding new empty "current" and "lifetime" bags.
HRESULT AddStreamBags(ITypedPropertyBag* entry, const char* stream, IKVJobFactory* factory) {
  // All three bags are made before the entry is touched, so running out of memory leaves the entry
  // without a half-built stream.
  InterfacePtr<ITypedPropertyBag> holder = NewBag(factory);
  InterfacePtr<ITypedPropertyBag> current = NewBag(factory);
  InterfacePtr<ITypedPropertyBag> lifetime = NewBag(factory);
  if (!holder.IsSet() || !current.IsSet() || !lifetime.IsSet()) return E_OUTOFMEMORY;
  holder->SetBag("current", current.Get());
  holder->SetBag("lifetime", lifetime.Get());
  return entry->SetBag(stream, holder.Get());
}

// A null bag, an absent flag and FALSE all read as false. For the "disable" flags this means that
// a stream counts as enabled unless the collection says otherwise.
bool FlagSet(ITypedPropertyBag* settings, const char* flag) {
  BOOL value = FALSE;
  return settings && SUCCEEDED(settings->GetBool(flag, &value)) && value;
}

}  // namespace

// Reads the job's profile at index 0 only. The result is empty without an SDK job, a profile or
// its audiences.
InterfacePtr<IKVAudienceCollection> JobAudiences(const JobRecord& job) {
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  if (job.sdkJob.IsSet() && SUCCEEDED(job.sdkJob->GetMediaProfile(0, profile.Receive())) && profile.IsSet()) {
    profile->GetAudiences(audiences.Receive());
  }
  return audiences;
}

// The index is checked against the count first, so an entry that has outlived its audience gives
// an empty pointer.
InterfacePtr<IKVAudience> JobAudience(const JobRecord& job, ULONG index) {
  InterfacePtr<IKVAudience> audience;
  InterfacePtr<IKVAudienceCollection> audiences = JobAudiences(job);
  if (audiences.IsSet() && index < audiences->GetAudienceCount()) audiences->GetAudience(index, audience.Receive());
  return audience;
}

// Empty when the entry is null or has no such stream, as happens for a stream that was disabled
// when the list was built.
InterfacePtr<ITypedPropertyBag> StatisticsBag(ITypedPropertyBag* entry, const char* stream, const char* period) {
  InterfacePtr<ITypedPropertyBag> holder;
  InterfacePtr<ITypedPropertyBag> bag;
  if (entry && SUCCEEDED(entry->GetBag(stream, holder.Receive())) && holder.IsSet()) {
    holder->GetBag(period, bag.Receive());
  }
  return bag;
}

// The old list is cleared before anything is checked, so a failure leaves it empty or holding only
// the entries finished so far. Callers that need one entry per audience compare the sizes.
HRESULT BuildStatisticsList(JobRecord& job, IKVJobFactory* factory) {
  job.statistics.clear();
  InterfacePtr<IKVAudienceCollection> audiences = JobAudiences(job);
  if (!audiences.IsSet()) return E_FAIL;
  const bool video = !FlagSet(audiences.Get(), "disableVideo");
  const bool audio = !FlagSet(audiences.Get(), "disableAudio");
  const ULONG count = audiences->GetAudienceCount();
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> entry = NewBag(factory);
    if (!entry.IsSet()) return E_OUTOFMEMORY;
    HRESULT hr = S_OK;
    if (video) hr = AddStreamBags(entry.Get(), "video", factory);
    if (SUCCEEDED(hr) && audio) hr = AddStreamBags(entry.Get(), "audio", factory);
    if (FAILED(hr)) return hr;
    // Pushed even with both streams disabled: the empty entry keeps later entries at the index of
    // their audience.
    job.statistics.push_back(entry);
  }
  return S_OK;
}

// Writes what the job is set to, not what a run measured, into the lifetime bags. Properties it
// does not set, such as the lowest frame rate and quality, stay as they were.
HRESULT FillConfigurationStatistics(JobRecord& job) {
  InterfacePtr<IKVAudienceCollection> audiences = JobAudiences(job);
  if (!audiences.IsSet()) return E_FAIL;
  const bool videoDisabled = FlagSet(audiences.Get(), "disableVideo");
  const bool audioDisabled = FlagSet(audiences.Get(), "disableAudio");
  InterfacePtr<ITypedPropertyBag> input;
  // sdkJob needs no check here: JobAudiences can only return a collection when it is set.
  job.sdkJob->GetInput(input.Receive());
  bool inputVideo = InputHasVideo(input.Get()) != 0;
  bool inputAudio = InputHasAudio(input.Get()) != 0;
  // An input that tells nothing is taken to have both.
  if (!inputVideo && !inputAudio) inputVideo = inputAudio = true;

  // Only the audiences that have an entry: the list and the audiences may
  // have gone out of step.
  const ULONG count = std::min<ULONG>(audiences->GetAudienceCount(), static_cast<ULONG>(job.statistics.size()));
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IKVAudience> audience;
    if (FAILED(audiences->GetAudience(i, audience.Receive())) || !audience.IsSet()) return E_FAIL;
    ULONG audienceRate = 0;
    const bool hasRate = SUCCEEDED(audience->GetUInt32("avgBitrate", &audienceRate));
    InterfacePtr<ITypedPropertyBag> audioStream;
    InterfacePtr<ITypedPropertyBag> videoStream;
    // The lookup stands first in the condition, so it runs for each audience even when audio is
    // disabled or missing from the input.
    const bool audioCounts =
        ApplyInputPresentation(job.sdkJob.Get(), audience.Get(), audioStream.Receive()) == 1 && inputAudio &&
        !audioDisabled;
    const bool videoCounts = FindVideoStream(audience.Get(), videoStream.Receive()) == 1 && inputVideo &&
                             !videoDisabled;
    ITypedPropertyBag* entry = job.statistics[i].Get();

    ULONG audioRate = 0;
    // audioStream is read only when audioCounts is true; the && keeps an unset stream from being
    // used.
    const bool hasAudioRate = audioCounts && SUCCEEDED(audioStream->GetUInt32("avgBitrate", &audioRate));
    if (audioCounts) {
      InterfacePtr<ITypedPropertyBag> lifetime = StatisticsBag(entry, "audio", "lifetime");
      if (lifetime.IsSet() && hasAudioRate) lifetime->SetUInt32(kStatBitrate, audioRate);
    }
    if (videoCounts) {
      InterfacePtr<ITypedPropertyBag> lifetime = StatisticsBag(entry, "video", "lifetime");
      if (!lifetime.IsSet()) continue;
      if (hasRate) {
        // The audience rate covers both streams, so video gets what audio leaves: 500000 less
        // 64000 gives 436000. The rates are unsigned, so an audience rate of 48000 with 64000 of
        // audio is written as 0 where a plain subtraction would wrap to a huge number.
        const ULONG less = audioCounts ? audioRate : 0;
        lifetime->SetUInt32(kStatBitrate, audienceRate > less ? audienceRate - less : 0);
      }
      double value = 0;
      if (SUCCEEDED(videoStream->GetDouble("maxFrameRate", &value))) lifetime->SetDouble(kStatFps, value);
      const char* encoding = nullptr;
      ULONG quality = 0;
      // Quality is a set figure only under "vbrQuality"; for other encoding types kStatQuality is
      // left alone.
      if (SUCCEEDED(videoStream->GetString("encodingType", &encoding)) && encoding &&
          std::strcmp(encoding, "vbrQuality") == 0 && SUCCEEDED(videoStream->GetUInt32("quality", &quality))) {
        lifetime->SetInt32(kStatQuality, static_cast<LONG>(quality));
      }
      if (SUCCEEDED(videoStream->GetDouble("maxStartupLatency", &value))) lifetime->SetDouble(kStatPreroll, value);
    }
  }
  return S_OK;
}
