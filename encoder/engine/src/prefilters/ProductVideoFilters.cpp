// The selected job's prefilters as the video filters and audio limiter
// windows change them, and the settings the video filters window shows.
#include "EngineLog.h"
#include "engine/JobBags.h"
#include "engine/JobMedia.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "engine/PrefilterRecords.h"
#include "engine/PrefilterSettings.h"
#include "kestrin/VideoFiltersFaces.h"

namespace {

// The values are positions in the order that PlaceVideoPrefilter sorts by, so both have to change
// together.
enum VideoPlace { kCroppingPlace = 0, kDeinterlacePlace = 1, kNoiseReductionPlace = 2, kBlackLevelPlace = 3 };

HRESULT SetFlag(ITypedPropertyBag* bag, const char* key, LONG value) { return bag->SetBool(key, value ? TRUE : FALSE); }

// Each step runs while the ones before it succeeded; the first failure.
template <class... Steps>
HRESULT Sequence(Steps&&... steps) {
  // The comma fold runs the steps from left to right, so a step may use what an earlier one made,
  // as ReplaceVideoPrefilter does with its record.
  HRESULT hr = S_OK;
  ((hr = SUCCEEDED(hr) ? steps() : hr), ...);
  return hr;
}

// The reverse of ReadInputCropping: edges become a corner and a size, so left 10 and right 310 are
// stored as left 10 and width 300.
HRESULT WriteCropping(ITypedPropertyBag* record, LONG enabled, const CropRectangle& crop) {
  return Sequence([&] { return SetFlag(record, "enabled", enabled); },
                  [&] { return record->SetUInt32("left", static_cast<ULONG>(crop.left)); },
                  [&] { return record->SetUInt32("top", static_cast<ULONG>(crop.top)); },
                  [&] { return record->SetUInt32("width", static_cast<ULONG>(crop.right - crop.left)); },
                  [&] { return record->SetUInt32("height", static_cast<ULONG>(crop.bottom - crop.top)); });
}

HRESULT WriteDeinterlace(ITypedPropertyBag* record, const DeinterlaceSettings& settings) {
  return Sequence([&] { return SetFlag(record, "enabled", settings.enabled); },
                  [&] { return SetFlag(record, "manual", settings.manual); },
                  [&] { return SetFlag(record, "deinterlace", settings.deinterlace); },
                  [&] { return SetFlag(record, "inverseTelecine", settings.inverseTelecine); });
}

// Levels other than 0 and 1 store no "level".
HRESULT WriteNoiseReduction(ITypedPropertyBag* record, LONG enabled, LONG level) {
  HRESULT hr = SetFlag(record, "enabled", enabled);
  if (SUCCEEDED(hr) && (level == 0 || level == 1)) hr = record->SetString("level", level == 0 ? "low" : "high");
  return hr;
}

// A bag of the factory for a prefilter's settings, filled by `write`.
InterfacePtr<ITypedPropertyBag> SettingsChild(IKVJobFactory* factory,
                                              const std::function<HRESULT(ITypedPropertyBag*)>& write) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> bag;
  if (factory && SUCCEEDED(factory->CreateInstance(IID_ITypedPropertyBag, made.Receive())) &&
      SUCCEEDED(bag.QueryFrom(made.Get())) && SUCCEEDED(write(bag.Get()))) {
    return bag;
  }
  // An empty pointer covers a missing factory as well as a failed write; the callers then leave
  // that child out.
  return {};
}

}  // namespace

// Works for exactly one selected job and fails for none or several. The job and index are filled
// in before the input is looked up, so callers should use them only after success.
HRESULT CKestrinProduct::SelectedJobChain(JobRecord** job, LONG* index, InterfacePtr<IKVFilterChain>* chain) {
  const std::vector<LONG> selection = Selection();
  if (selection.size() != 1 || !Job(selection.front())) return E_FAIL;
  *index = selection.front();
  *job = Job(*index);
  if (!(*job)->sdkJob.IsSet()) return E_INVALIDARG;
  InterfacePtr<ITypedPropertyBag> input;
  if (FAILED((*job)->sdkJob->GetInput(input.Receive())) || !input.IsSet()) {
    ENGINE_LOG(kLogError1, "The job has no inputs associated with it");
    return E_FAIL;
  }
  return chain->QueryFrom(input.Get());
}

// Changes a video filter by taking out all entries of its name and, if it is wanted, building a
// new one from `type`, `name` and `fill`. The new filter is appended and then moved to its place.
HRESULT CKestrinProduct::ReplaceVideoPrefilter(const char* name, const char* type, int place, bool wanted,
                                               const std::function<HRESULT(ITypedPropertyBag*)>& fill,
                                               bool readiness) {
  JobRecord* job = nullptr;
  LONG index = -1;
  InterfacePtr<IKVFilterChain> chain;
  HRESULT hr = SelectedJobChain(&job, &index, &chain);
  if (FAILED(hr)) return hr;
  // The chain of a running job is not touched. The call still succeeds, and the refreshes below
  // still happen.
  if (!JobRunning(*job)) {
    hr = RemoveAllPrefilters(chain.Get(), name);
    if (wanted) {
      InterfacePtr<ITypedPropertyBag> record;
      // The steps run one after another, so the filter count in the last one already includes the
      // appended filter, whose index is count - 1.
      hr = Sequence([&] { return NewPrefilterRecord(jobFactory_.Get(), type, record.Receive()); },
                    [&] { return record->SetString("pluginName", name); }, [&] { return fill(record.Get()); },
                    [&] { return AppendPrefilter(jobFactory_.Get(), chain.Get(), record.Get()); },
                    [&] { return PlaceVideoPrefilter(chain.Get(), chain->GetFilterCount() - 1, place); });
    }
  }
  if (readiness) views_->ReevaluateJobReadiness(index, true);
  previews_.RefreshOutputPreview();
  return hr;
}

// Disabled with the edges 0, 0, 640, 480 the entry stays and remembers the rectangle; disabled
// with four zeros it is removed. Enabled, it is stored whatever the edges are.
HRESULT CKestrinProduct::SetInputCropping(LONG enabled, LONG left, LONG top, LONG right, LONG bottom) {
  const CropRectangle crop{left, top, right, bottom};
  // A disabled crop is kept while it still describes a picture.
  const bool wanted = enabled || (right - left > 0 && bottom - top > 0);
  const HRESULT hr =
      ReplaceVideoPrefilter(kCroppingName, "inputCroppingPrefilter", kCroppingPlace, wanted,
                            [&](ITypedPropertyBag* record) { return WriteCropping(record, enabled, crop); }, false);
  // The crop affects the input size the outputs work from, so they are told here. The outcome of
  // that goes into `told` and is not returned; a running job kept its crop, so there is nothing to
  // tell.
  JobRecord* job = SelectedJob();
  if (job && !JobRunning(*job)) {
    HRESULT told = S_OK;
    TellOutputInputSize(job, &told, false);
  }
  return hr;
}

// Always wanted, so switching it off keeps an entry with "enabled" false, where deinterlace and
// noise reduction lose theirs.
HRESULT CKestrinProduct::SetBlackLevel(LONG enabled) {
  return ReplaceVideoPrefilter(kBlackLevelName, "blackLevelPrefilter", kBlackLevelPlace, true,
                               [&](ITypedPropertyBag* record) { return SetFlag(record, "enabled", enabled); }, true);
}

// Switching it off removes the entry, and the other three flags are not stored anywhere in the
// chain then.
HRESULT CKestrinProduct::SetDeinterlace(LONG enabled, LONG manual, LONG deinterlace, LONG inverseTelecine) {
  const DeinterlaceSettings settings{enabled, manual, deinterlace, inverseTelecine};
  return ReplaceVideoPrefilter(kDeinterlaceName, "deinterlacePrefilter", kDeinterlacePlace, enabled != 0,
                               [&](ITypedPropertyBag* record) { return WriteDeinterlace(record, settings); }, true);
}

// The level goes with the entry when noise reduction is switched off.
HRESULT CKestrinProduct::SetNoiseReduction(LONG enabled, LONG level) {
  return ReplaceVideoPrefilter(
      kNoiseReductionName, "videoNoiseReductionPrefilter", kNoiseReductionPlace, enabled != 0,
      [&](ITypedPropertyBag* record) { return WriteNoiseReduction(record, enabled, level); }, true);
}

// The quality is a property of the profile's audiences and not a filter, so this does not go
// through ReplaceVideoPrefilter.
HRESULT CKestrinProduct::SetResizeQuality(LONG high) {
  const std::vector<LONG> selection = Selection();
  if (selection.empty()) return E_FAIL;
  // With several jobs selected there is no single job to change, and the call fails below.
  JobRecord* job = selection.size() == 1 ? Job(selection.front()) : nullptr;
  auto profile = job ? MediaProfileOf(*job) : InterfacePtr<IKVMediaProfile>();
  if (!profile.IsSet()) return E_FAIL;
  InterfacePtr<IKVAudienceCollection> audiences;
  HRESULT hr = profile->GetAudiences(audiences.Receive());
  if (FAILED(hr) || !audiences.IsSet()) {
    // A profile without audiences gets a collection of its own, which the
    // job does not keep.
    InterfacePtr<IUnknown> made;
    hr = jobFactory_->CreateFromProperties(CLSID_KVAudienceCollection, nullptr, made.Receive(), 1, 0);
    if (SUCCEEDED(hr)) hr = audiences.QueryFrom(made.Get());
  }
  if (SUCCEEDED(hr)) hr = audiences->SetString("resizeQuality", high ? "high" : "fast");
  views_->ReevaluateJobReadiness(selection.front(), true);
  previews_.RefreshOutputPreview();
  return hr;
}

// Changes an existing gain entry in place, which keeps its position between the level meters, and
// appends a new one only when there is none.
HRESULT CKestrinProduct::SetAudioGain(LONG enabled, float gain) {
  JobRecord* job = nullptr;
  LONG index = -1;
  InterfacePtr<IKVFilterChain> chain;
  HRESULT hr = SelectedJobChain(&job, &index, &chain);
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedPropertyBag> entry;
  const bool found = SUCCEEDED(FindPrefilter(chain.Get(), kAudioGainName, entry.Receive(), nullptr));
  // The running encode picks new values up from its limiter; the chain
  // itself stays as the run began.
  if (JobRunning(*job)) return found ? WriteAudioGain(entry.Get(), gain, enabled) : S_OK;
  // The same rule as in FinishAudioPrefilters: a disabled gain of 3 is kept, a disabled gain of 0
  // is dropped.
  const bool wanted = enabled || gain != 0.0f;
  if (found) {
    hr = wanted ? WriteAudioGain(entry.Get(), gain, enabled) : RemoveAllPrefilters(chain.Get(), kAudioGainName);
  } else if (wanted) {
    InterfacePtr<ITypedPropertyBag> record;
    hr = Sequence([&] { return NewPrefilterRecord(jobFactory_.Get(), "audioGainPrefilter", record.Receive()); },
                  [&] { return WriteAudioGain(record.Get(), gain, enabled); },
                  [&] { return AppendPrefilter(jobFactory_.Get(), chain.Get(), record.Get()); });
  }
  views_->ReevaluateJobReadiness(index, true);
  previews_.RefreshOutputPreview();
  return hr;
}

// Collects the selected job's input format and filter settings in one bag, hands it to the video
// filters window and starts the crop preview. Without a job it stops the preview and tells the
// window so.
void CKestrinProduct::PublishVideoFilterSettings() {
  auto filters = managers_.Get<IKestrinVideoFiltersWindowManager>(ManagerSlot::kVideoFilters);
  JobRecord* job = SelectedJob();
  if (!job) {
    previews_.StopCropPreview();
    if (filters.IsSet()) filters->NoJob();
    return;
  }
  InterfacePtr<ITypedPropertyBag> settings;
  if (FAILED(NewBag(&settings))) return;
  auto input = FirstInputOf(*job);
  // The input's format goes beside the filters: the window reads the
  // source's dimensions from the settings themselves.
  const bool video = JobHasVideo(*job);
  settings->SetString("MediaFormat", "UncompressedVideo");
  if (video) {
    for (const char* key : {"videoFrameWidth", "videoFrameHeight"}) {
      ULONG value = 0;
      // A dimension the input does not have is left out instead of being shown as 0.
      if (SUCCEEDED(input->GetUInt32(key, &value))) settings->SetUInt32(key, value);
    }
    settings->SetString("videoColorFormat", BagString(input.Get(), "videoColorFormat").c_str());
  }
  settings->SetBool("hasVideo", video ? TRUE : FALSE);
  BOOL audio = FALSE;
  if (input.IsSet() && SUCCEEDED(input->GetBool("hasAudio", &audio))) settings->SetBool("hasAudio", audio);

  // The chain may be empty here: FindPrefilter refuses a null chain, and the Read functions go
  // through it, so the filter settings are simply left out.
  auto chain = InputChainOf(*job);
  InterfacePtr<ITypedPropertyBag> cropping;
  // Cropping goes in as the stored entry itself, without being read and written again.
  if (SUCCEEDED(FindPrefilter(chain.Get(), kCroppingName, cropping.Receive(), nullptr))) {
    settings->SetBag(kCroppingName, cropping.Get());
  }
  // The others are rebuilt from what they read, so missing keys show with
  // their defaults.
  DeinterlaceSettings deinterlace;
  if (SUCCEEDED(ReadDeinterlace(chain.Get(), &deinterlace))) {
    auto child = SettingsChild(jobFactory_.Get(), [&](ITypedPropertyBag* bag) { return WriteDeinterlace(bag, deinterlace); });
    if (child.IsSet()) settings->SetBag(kDeinterlaceName, child.Get());
  }
  // `enabled` is used again for the black level. No value carries over, because ReadBlackLevel
  // sets it to 1 when the key is missing.
  LONG enabled = 0, level = 0;
  if (SUCCEEDED(ReadNoiseReduction(chain.Get(), &enabled, &level))) {
    auto child = SettingsChild(jobFactory_.Get(),
                               [&](ITypedPropertyBag* bag) { return WriteNoiseReduction(bag, enabled, level); });
    if (child.IsSet()) settings->SetBag(kNoiseReductionName, child.Get());
  }
  if (SUCCEEDED(ReadBlackLevel(chain.Get(), &enabled))) {
    auto child = SettingsChild(jobFactory_.Get(), [&](ITypedPropertyBag* bag) { return SetFlag(bag, "enabled", enabled); });
    if (child.IsSet()) settings->SetBag(kBlackLevelName, child.Get());
  }
  if (filters.IsSet()) {
    // The settings of a running job are shown read-only, in line with ReplaceVideoPrefilter, which
    // does not change its chain.
    JobRunning(*job) ? filters->ShowJobReadOnly(settings.Get()) : filters->ShowJob(settings.Get());
  }
  previews_.StartCropPreview();
}
