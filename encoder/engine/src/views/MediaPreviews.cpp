/*
 * Feeds the selected job's pictures to the "pre", "post" and "crop" windows and its sound to the
 * level meters. A start fills a settings bag, attaches the window's sink to a sink host, which is
 * the job's input or its sdkJob, and remembers that host; the stop detaches the sink from the
 * remembered host. Flags such as inputRunning_ and metersConnected_ record what was started, and
 * the stops act on them. RefreshPreviews stops and restarts the previews of a job that is not
 * encoding, and SelectedJobStartedEncoding does so for an encode. FindWindows has to come first,
 * since without windows no window sink is attached.
 */
#include "engine/MediaPreviews.h"

#include <cstdio>

#include "EngineLog.h"
#include "core/components/SiteLookups.h"
#include "engine/JobBags.h"
#include "engine/JobMedia.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"
#include "engine/PrefilterRecords.h"
#include "engine/PrefilterSettings.h"
#include "interfaces/Component.h"
#include "interfaces/PlayerFaces.h"
#include "jobmodel/PreviewSinkFaces.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/VideoFiltersFaces.h"

namespace {

// With the 5 ms pause below, 300 checks make WaitForCropStopped give up after about 1.5 seconds.
constexpr int kCropChecks = 300;
constexpr DWORD kCropCheckMs = 5;
constexpr LONG kMediaKindVideo = 1;
constexpr LONG kMediaKindAudio = 2;
constexpr LONG kMediaKindNone = 0;

// The job record keeps the sink hosts the previews were attached to.
InterfacePtr<IUnknown>& InputSinkHostSlot(JobRecord* job) { return job->objects[1]; }
// Kept apart from the input's slot because during an encode both are in use: the input is the host
// for "pre", the sdkJob the host for "post".
InterfacePtr<IUnknown>& OutputSinkHostSlot(JobRecord* job) { return job->objects[2]; }

// Comes back empty when nothing was stored or the object is no sink host, so stops test it. The
// starts use it untested only after PrepareSinkSettings has succeeded, which has just stored a
// sink host.
InterfacePtr<IKVSinkHost> HostIn(InterfacePtr<IUnknown>& slot) {
  InterfacePtr<IKVSinkHost> host;
  if (slot.IsSet()) host.QueryFrom(slot.Get());
  return host;
}

// The returned reference is a temporary in calls such as AttachSink and lives until that call
// returns. A null window gives an empty sink.
InterfacePtr<IUnknown> SinkOf(IKestrinPreviewWindow* window) {
  InterfacePtr<IUnknown> sink;
  if (window) window->GetSink(sink.Receive());
  return sink;
}

bool IsCaptureInput(const JobRecord& job) { return BagTextIs(FirstInputOf(job).Get(), "pluginType", "captureInput"); }

// Stays empty for an input without the capture preview interface, which is how the capture start
// and stop pass over other inputs.
InterfacePtr<IKVCapturePreview> CapturePreviewOf(const JobRecord& job) {
  InterfacePtr<IKVCapturePreview> preview;
  if (auto input = FirstInputOf(job); input.IsSet()) preview.QueryFrom(input.Get());
  return preview;
}

// A null bag or a missing value reads as 0, which the size computation treats as "not given".
ULONG UIntOf(ITypedPropertyBag* bag, const char* key) {
  ULONG value = 0;
  if (bag) bag->GetUInt32(key, &value);
  return value;
}

// The other side of a size given on one side only, in the source's ratio.
ULONG Scaled(ULONG given, ULONG sourceGiven, ULONG sourceOther) {
  // The product is formed in 64 bits so that it can't overflow, and the division drops the
  // fraction: height 480 from a 1920x1080 source gives 480 * 1920 / 1080 = 853. An unknown source
  // side gives 0 instead of a division by zero.
  return sourceGiven ? static_cast<ULONG>(static_cast<unsigned long long>(given) * sourceOther / sourceGiven) : 0;
}

// The main window manager releases the sink settings it is handed: it gets
// a reference of its own.
HRESULT HandSinkSettings(IKestrinMainWindowManager* main,
                         HRESULT (STDMETHODCALLTYPE IKestrinMainWindowManager::*set)(ITypedPropertyBag*),
                         const InterfacePtr<ITypedPropertyBag>& settings) {
  ITypedPropertyBag* handed = nullptr;
  settings.AddRefTo(&handed);
  return (main->*set)(handed);
}

}  // namespace

// Without the product context or the registry it returns early and the three windows stay unset, a
// state the starts and SetMode allow for.
void MediaPreviews::FindWindows() {
  InterfacePtr<IKSOObjectFactory> context;
  InterfacePtr<IPlayerRegistry> named;
  if (FAILED(product_.GetProductContext(context.Receive())) ||
      FAILED(CreateSiteObject(context.Get(), CLSID_PlayerRegistry, named.Receive()))) {
    return;
  }
  const std::pair<const char*, InterfacePtr<IKestrinPreviewWindow>*> windows[] = {
      {"pre", &pre_}, {"post", &post_}, {"crop", &crop_}};
  for (const auto& [name, window] : windows) {
    InterfacePtr<IUnknown> component;
    if (SUCCEEDED(named->Find(name, component.Receive())) && component.IsSet()) window->QueryFrom(component.Get());
    // Each window found begins switched off; for a name that was not found the pointer is null and
    // SetMode does nothing.
    SetMode(window->Get(), kPreviewOff);
  }
  if (auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
    if (pre_.IsSet()) main->SetInputPreviewWindow(pre_.Get());
    if (post_.IsSet()) main->SetOutputPreviewWindow(post_.Get());
  }
  // The video filters window draws its cropping rectangle over "crop".
  auto filters = product_.Managers().Get<IKestrinVideoFiltersWindowManager>(ManagerSlot::kVideoFilters);
  if (filters.IsSet() && crop_.IsSet()) filters->AttachPreview(crop_.Get());
}

// The order matters: stopping the crop preview needs crop_ to name the sink to detach, and the
// video filters window must drop the preview before the reference goes.
void MediaPreviews::LetGoOfWindows() {
  StopCropPreview();
  auto filters = product_.Managers().Get<IKestrinVideoFiltersWindowManager>(ManagerSlot::kVideoFilters);
  if (filters.IsSet() && crop_.IsSet()) filters->AttachPreview(nullptr);
  pre_.Release();
  post_.Release();
  crop_.Release();
}

void MediaPreviews::SetMode(IKestrinPreviewWindow* window, LONG mode) {
  if (window) window->SetMode(mode);
}

bool MediaPreviews::ShowInput() { return product_.GetInputMonitor() != 0; }
bool MediaPreviews::ShowOutput() { return product_.GetOutputMonitor() != 0; }

// The cast settles which base supplies the IUnknown, so attaching and detaching hand over the same
// pointer.
IUnknown* MediaPreviews::OwnAudioSink() { return static_cast<IKestrinProduct*>(&product_); }

// Each step runs only if the one before succeeded, and the first failure is returned. The window
// previews use position 0, the product's own audio sink 100.
HRESULT MediaPreviews::NewSinkSettings(ULONG position, InterfacePtr<ITypedPropertyBag>* settings) {
  InterfacePtr<IKVJobFactory> factory;
  InterfacePtr<IUnknown> made;
  HRESULT hr = product_.GetJobFactory(factory.Receive());
  if (SUCCEEDED(hr)) hr = factory->CreateInstance(IID_ITypedPropertyBag, made.Receive());
  if (SUCCEEDED(hr)) hr = settings->QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = (*settings)->SetUInt32("previewSinkPosition", position);
  return hr;
}

// Besides filling the settings it stores the input's sink host in the job record, where the
// attaching and the later detaching look for it. The job must not be null. An unusable input fails
// before the slot is changed.
HRESULT MediaPreviews::PrepareSinkSettings(const char* mediaFormat, JobRecord* job, ITypedPropertyBag* settings) {
  auto input = FirstInputOf(*job);
  if (!InputUsable(input.Get())) return E_FAIL;
  InterfacePtr<IKVSinkHost> host;
  HRESULT hr = host.QueryFrom(input.Get());
  if (FAILED(hr)) return hr;
  InputSinkHostSlot(job) = InterfacePtr<IUnknown>(host.Get());
  hr = settings->SetString("MediaFormat", mediaFormat);
  if (SUCCEEDED(hr)) hr = host->DescribeFormat(settings);
  // Sinks of a live source or of an encode follow every frame; the others
  // show a still.
  const bool live = IsCaptureInput(*job) || job->state == kJobEncoding;
  if (SUCCEEDED(hr)) hr = settings->SetInt32("sinkUpdateInterval", live ? 0 : -1);
  return hr;
}

// The kind is set even if the sink settings could not be made. Video goes before audio, so an
// input with both is shown as video.
void MediaPreviews::ShowInputKind(JobRecord* job) {
  auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (!main.IsSet() || !job) return;
  const bool video = JobHasVideo(*job);
  InterfacePtr<ITypedPropertyBag> settings;
  if (video && SUCCEEDED(NewSinkSettings(0, &settings)) &&
      SUCCEEDED(PrepareSinkSettings("UncompressedVideo", job, settings.Get()))) {
    HandSinkSettings(main.Get(), &IKestrinMainWindowManager::SetInputSinkSettings, settings);
  }
  main->SetInputPreviewKind(video ? kMediaKindVideo : JobHasAudio(*job) ? kMediaKindAudio : kMediaKindNone);
}

// Having nothing to show, be it no job, no video or no "pre" window, counts as success, so callers
// log only real failures. inputRunning_ then stays false and the stop has nothing to do.
HRESULT MediaPreviews::StartInputPreview(JobRecord* job) {
  if (!job || !JobHasVideo(*job) || !pre_.IsSet()) return S_OK;
  InterfacePtr<ITypedPropertyBag> settings;
  HRESULT hr = NewSinkSettings(0, &settings);
  if (SUCCEEDED(hr)) hr = PrepareSinkSettings("UncompressedVideo", job, settings.Get());
  if (SUCCEEDED(hr)) hr = HostIn(InputSinkHostSlot(job))->AttachSink(settings.Get(), SinkOf(pre_.Get()).Get());
  if (FAILED(hr)) return hr;
  // The window runs only once its sink is attached; a failure above leaves its mode and the flag
  // alone.
  SetMode(pre_.Get(), kPreviewRunning);
  inputRunning_ = true;
  return S_OK;
}

void MediaPreviews::StopInputPreview(JobRecord* job) {
  if (!inputRunning_) return;
  // While the input monitor is on the window goes to stopped, otherwise to the input-only mode
  // that RefreshPreviews also uses then.
  SetMode(pre_.Get(), ShowInput() ? kPreviewStopped : kPreviewInputOnly);
  // An input that is no longer usable is not asked to detach, but the flag below is cleared all
  // the same, so a later start is not held back.
  if (job && InputUsable(FirstInputOf(*job).Get())) {
    if (auto host = HostIn(InputSinkHostSlot(job)); host.IsSet()) host->DetachSink(SinkOf(pre_.Get()).Get());
  }
  inputRunning_ = false;
}

// Works on the selected job. The earlier crop preview is stopped first, because cropHost_ holds
// one host and a second start would overwrite it.
void MediaPreviews::StartCropPreview() {
  StopCropPreview();
  JobRecord* job = product_.SelectedJob();
  if (!job || !JobHasVideo(*job) || !crop_.IsSet()) return;
  InterfacePtr<ITypedPropertyBag> settings;
  HRESULT hr = NewSinkSettings(0, &settings);
  if (SUCCEEDED(hr)) hr = PrepareSinkSettings("UncompressedVideo", job, settings.Get());
  // The cropping controls draw over a still.
  if (SUCCEEDED(hr)) hr = settings->SetInt32("sinkUpdateInterval", -1);
  auto host = HostIn(InputSinkHostSlot(job));
  // The host is kept only after a successful attach, and apart from the job's slot, so
  // StopCropPreview can detach without a job, even after the selection has changed.
  if (SUCCEEDED(hr) && SUCCEEDED(host->AttachSink(settings.Get(), SinkOf(crop_.Get()).Get()))) cropHost_ = host;
}

void MediaPreviews::StopCropPreview() {
  if (!cropHost_.IsSet()) return;
  cropHost_->DetachSink(SinkOf(crop_.Get()).Get());
  cropHost_.Release();
}

void MediaPreviews::StartCapturePreview(JobRecord* job) {
  auto preview = job ? CapturePreviewOf(*job) : InterfacePtr<IKVCapturePreview>();
  if (!preview.IsSet()) return;
  // The lock spans the device call and the flag, so a stop on another thread sees both done or
  // neither.
  std::lock_guard<std::mutex> guard(captureLock_);
  if (SUCCEEDED(preview->StartPreview())) captureStarted_ = true;
}

// Callers clear inputRunning_ and metersConnected_ first if the device is really to stop, as
// StopPreviews does. captureStarted_ is dropped even when the job offers no capture preview.
void MediaPreviews::StopCapturePreview(JobRecord* job) {
  // The input preview and the level meters still need the device.
  if (inputRunning_ || metersConnected_) return;
  auto preview = job ? CapturePreviewOf(*job) : InterfacePtr<IKVCapturePreview>();
  std::lock_guard<std::mutex> guard(captureLock_);
  if (!captureStarted_) return;
  if (preview.IsSet()) preview->StopPreview();
  captureStarted_ = false;
}

void MediaPreviews::OutputSinkSize(JobRecord* job, ULONG* width, ULONG* height) {
  *width = *height = 0;
  auto input = FirstInputOf(*job);
  ULONG sourceWidth = UIntOf(input.Get(), "videoFrameWidth");
  ULONG sourceHeight = UIntOf(input.Get(), "videoFrameHeight");
  LONG cropped = 0;
  CropRectangle crop;
  // A crop in force defines the source size. Otherwise the display size counts if both its sides
  // are set, and the frame size is the last resort.
  if (SUCCEEDED(ReadInputCropping(InputChainOf(*job).Get(), &cropped, &crop)) && cropped) {
    sourceWidth = static_cast<ULONG>(crop.right - crop.left);
    sourceHeight = static_cast<ULONG>(crop.bottom - crop.top);
  } else if (UIntOf(input.Get(), "videoPlayerDisplayWidth") && UIntOf(input.Get(), "videoPlayerDisplayHeight")) {
    sourceWidth = UIntOf(input.Get(), "videoPlayerDisplayWidth");
    sourceHeight = UIntOf(input.Get(), "videoPlayerDisplayHeight");
  }
  // Stored output sides win, and a side stored as 0 follows the source's ratio. For a crop from
  // 240 to 1680 by 0 to 1080 the source is 1440x1080, so a stored width of 960 with no height
  // gives 960 * 1080 / 1440 = 720. With neither side stored the source size is used.
  const auto audiences = AudienceCollectionOf(*job);
  const ULONG storedWidth = UIntOf(audiences.Get(), "outputWidth");
  const ULONG storedHeight = UIntOf(audiences.Get(), "outputHeight");
  *width = storedWidth ? storedWidth : storedHeight ? Scaled(storedHeight, sourceHeight, sourceWidth) : sourceWidth;
  *height = storedHeight ? storedHeight : storedWidth ? Scaled(storedWidth, sourceWidth, sourceHeight) : sourceHeight;
}

// Unlike PrepareSinkSettings it does not ask a host to describe the format: the size comes from
// OutputSinkSize and only the colour format from the input.
HRESULT MediaPreviews::OutputSinkSettings(JobRecord* job, InterfacePtr<ITypedPropertyBag>* settings) {
  HRESULT hr = NewSinkSettings(0, settings);
  if (FAILED(hr)) return hr;
  ULONG width = 0, height = 0;
  OutputSinkSize(job, &width, &height);
  ITypedPropertyBag* bag = settings->Get();
  bag->SetString("MediaFormat", "UncompressedVideo");
  bag->SetInt32("sinkUpdateInterval", 0);
  bag->SetString("videoColorFormat", BagString(FirstInputOf(*job).Get(), "videoColorFormat").c_str());
  // The output window's frame is the output picture, whose size it shows.
  bag->SetUInt32("videoFrameWidth", width);
  bag->SetUInt32("videoFrameHeight", height);
  bag->SetUInt32("outputWidth", width);
  return bag->SetUInt32("outputHeight", height);
}

HRESULT MediaPreviews::StartOutputPreview(JobRecord* job) {
  auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  // A job that is not encoding, or encodes no video, has no output picture: the main window shows
  // the audio kind, "post" goes off, and this counts as success.
  if (!job || job->state != kJobEncoding || !JobHasVideo(*job) || !VideoEnabled(job->sdkJob.Get())) {
    if (main.IsSet()) main->SetOutputPreviewKind(kMediaKindAudio, 1);
    SetMode(post_.Get(), kPreviewOff);
    return S_OK;
  }
  InterfacePtr<ITypedPropertyBag> settings;
  HRESULT hr = OutputSinkSettings(job, &settings);
  if (SUCCEEDED(hr) && main.IsSet()) HandSinkSettings(main.Get(), &IKestrinMainWindowManager::SetOutputSinkSettings, settings);
  // Without a "post" window there is no sink to attach; the audiences still show.
  if (SUCCEEDED(hr) && post_.IsSet()) {
    InterfacePtr<IKVSinkHost> host;
    // The host is the sdkJob here, not the input, so the sink gets the encode's picture.
    hr = host.QueryFrom(job->sdkJob.Get());
    if (SUCCEEDED(hr)) {
      OutputSinkHostSlot(job) = InterfacePtr<IUnknown>(host.Get());
      hr = host->AttachSink(settings.Get(), SinkOf(post_.Get()).Get());
    }
  }
  if (FAILED(hr)) {
    ENGINE_LOG(kLogError, "Couldn't start video output preview");
    return hr;
  }
  ShowAudienceRows(job, true);
  if (ShowOutput()) {
    SetMode(post_.Get(), kPreviewRunning);
    outputRunning_ = true;
  }
  return S_OK;
}

// With a null job nothing can be detached, but the rows are cleared and the flag falls.
void MediaPreviews::StopOutputPreview(JobRecord* job) {
  if (!outputRunning_) return;
  SetMode(post_.Get(), kPreviewStopped);
  if (job) {
    if (auto host = HostIn(OutputSinkHostSlot(job)); host.IsSet()) host->DetachSink(SinkOf(post_.Get()).Get());
  }
  ShowAudienceRows(job, false);
  outputRunning_ = false;
}

void MediaPreviews::ShowAudienceRows(JobRecord* job, bool on) {
  auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (!main.IsSet()) return;
  if (!on || !job) {
    main->ClearAudienceRows();
    return;
  }
  const auto audiences = AudienceCollectionOf(*job);
  const ULONG count = audiences.IsSet() ? audiences->GetAudienceCount() : 0;
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<IKVAudience> audience;
    // A skipped audience leaves a gap in the numbers, so a row's index still equals its audience's
    // index, which the selection below relies on.
    if (FAILED(audiences->GetAudience(index, audience.Receive()))) continue;
    char rate[32];
    // Whole thousands only: an avgBitrate of 128500 is shown as "128 kbps".
    std::snprintf(rate, sizeof rate, "%lu kbps", UIntOf(audience.Get(), "avgBitrate") / 1000);
    main->AddAudienceRow(static_cast<LONG>(index), BagString(audience.Get(), "name").c_str(), rate);
  }
  main->SelectAudienceRow(job->MonitoredAudience());
}

// Prepares the main window for the selected job's output without attaching a sink; that is left to
// StartOutputPreview once the job encodes.
void MediaPreviews::RefreshOutputPreview() {
  JobRecord* job = product_.SelectedJob();
  StopOutputPreview(job);
  auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (!job || !main.IsSet()) return;
  if (JobHasVideo(*job) && VideoEnabled(job->sdkJob.Get())) {
    InterfacePtr<ITypedPropertyBag> settings;
    if (SUCCEEDED(OutputSinkSettings(job, &settings))) {
      HandSinkSettings(main.Get(), &IKestrinMainWindowManager::SetOutputSinkSettings, settings);
    }
    main->SetOutputPreviewKind(kMediaKindVideo, 1);
  } else if (JobHasAudio(*job)) {
    main->SetOutputPreviewKind(kMediaKindAudio, 1);
  } else {
    main->SetOutputPreviewKind(kMediaKindNone, 1);
    SetMode(post_.Get(), kPreviewOff);
  }
}

// Only for a capture input with audio that is not encoding. The product attaches its own audio
// sink to the input here, and no preview window is involved.
void MediaPreviews::PrepareLevelMeterPreview(JobRecord* job) {
  if (!JobHasAudio(*job) || !IsCaptureInput(*job) || job->state == kJobEncoding) return;
  auto chain = InputChainOf(*job);
  InterfacePtr<IKVJobFactory> factory;
  product_.GetJobFactory(factory.Receive());
  // Exactly one meter is wanted in this state. None, or two left in the chain, leads to removing
  // all of them and adding a single "pre" meter.
  if (CountPrefilters(chain.Get(), kLevelMeterName) != 1) {
    RemoveAllPrefilters(chain.Get(), kLevelMeterName);
    AddPreLevelMeter(factory.Get(), chain.Get());
  }
  InterfacePtr<ITypedPropertyBag> settings;
  HRESULT hr = NewSinkSettings(100, &settings);
  if (SUCCEEDED(hr)) hr = PrepareSinkSettings("UncompressedAudio", job, settings.Get());
  // Overrides the 0 that PrepareSinkSettings has just written for a capture input.
  if (SUCCEEDED(hr)) hr = settings->SetInt32("sinkUpdateInterval", -1);
  if (SUCCEEDED(hr)) hr = HostIn(InputSinkHostSlot(job))->AttachSink(settings.Get(), OwnAudioSink());
  ownSinkAttached_ = SUCCEEDED(hr);
}

void MediaPreviews::StopPreviews() { StopPreviews(product_.SelectedJob()); }

// Step one of every refresh: the product's audio sink, the level meters, the
// input preview and the capture preview of the job stop.
void MediaPreviews::StopPreviews(JobRecord* job) {
  // Detaching needs the host stored in this job's slot, so the job passed must be the one the sink
  // was attached for.
  if (ownSinkAttached_ && job) {
    if (auto host = HostIn(InputSinkHostSlot(job)); host.IsSet()) host->DetachSink(OwnAudioSink());
  }
  ownSinkAttached_ = false;
  if (metersConnected_) product_.Views().ReleaseLevelMeters();
  metersConnected_ = false;
  // The meters and the input preview go before the capture preview, because StopCapturePreview
  // returns at once while either of their flags is set.
  StopInputPreview(job);
  StopCapturePreview(job);
}

// The job must not be null. With no meter in the chain the flag stays false, so the meters do not
// keep StopCapturePreview from stopping the device.
void MediaPreviews::ConnectLevelMeters(JobRecord* job) {
  // Only meters that are there hold the device.
  if (CountPrefilters(InputChainOf(*job).Get(), kLevelMeterName) == 0) return;
  product_.Views().ConnectLevelMeters(job);
  metersConnected_ = true;
}

bool MediaPreviews::VisualizationWantsInput() {
  // The audio visualisation manager's answer whether it shows the input;
  // no manager, no.
  return static_cast<LONG>(product_.ForwardAudioVisualization0()) > 0;
}

// Blocks the calling thread while it polls. Without a crop window it returns at once, a failed
// GetMode counts as not yet stopped, and running out of checks ends the wait just like success.
void MediaPreviews::WaitForCropStopped() {
  for (int check = 0; check < kCropChecks && crop_.IsSet(); ++check) {
    long mode = 0;
    if (SUCCEEDED(crop_->GetMode(&mode)) && mode == kPreviewStopped) return;
    Sleep(kCropCheckMs);
  }
}

void MediaPreviews::RefreshPreviews() {
  JobRecord* job = product_.SelectedJob();
  // Stopping comes before the null check, so the flags are also reset when no job is selected.
  StopPreviews(job);
  if (!job) return;
  const bool video = JobHasVideo(*job);
  const bool audio = JobHasAudio(*job);
  const bool capture = IsCaptureInput(*job);
  const bool encoding = job->state == kJobEncoding;
  // Comes before the meters are connected, because it makes sure the chain holds the meter that
  // ConnectLevelMeters looks for.
  if (audio && !encoding) PrepareLevelMeterPreview(job);
  if (!ShowInput()) {
    SetMode(pre_.Get(), kPreviewInputOnly);
  } else if (!inputRunning_ && video) {
    if (FAILED(StartInputPreview(job))) ENGINE_LOG(kLogError, "Couldn't start video input preview");
    StartCapturePreview(job);
  }
  const bool wantsInput = VisualizationWantsInput();
  // Without video, only a capture input with audio that the visualization wants goes on; an audio
  // file, for instance, ends here.
  if (!video && (!audio || !capture || !wantsInput)) return;
  StartCapturePreview(job);
  if (audio && !encoding) ConnectLevelMeters(job);
  // The capture device keeps running as long as its picture or its sound is shown somewhere.
  if (capture && ((video && ShowInput()) || (audio && wantsInput))) return;
  if (video) {
    WaitForCropStopped();
    // Does nothing if the meters were connected above, since they still hold the device.
    StopCapturePreview(job);
  }
}

// The job's state must already be kJobEncoding: the input sink then follows every frame, and
// StartOutputPreview shows a picture only in that state.
void MediaPreviews::SelectedJobStartedEncoding(JobRecord* job) {
  StopPreviews(job);
  if (!job) return;
  auto chain = InputChainOf(*job);
  // An encode without video has no use for cropping, so its prefilters are taken out of the job's
  // chain itself, not just out of the preview.
  if (!VideoEnabled(job->sdkJob.Get())) RemoveAllPrefilters(chain.Get(), kCroppingName);
  if (JobHasVideo(*job)) {
    StartCropPreview();
    if (ShowInput() && FAILED(StartInputPreview(job))) ENGINE_LOG(kLogError, "Couldn't start video input preview");
  }
  if (ShowOutput()) StartOutputPreview(job);
  if (JobHasAudio(*job)) ConnectLevelMeters(job);
}

// The stops check their flags, so previews that never started are passed over. The crop preview is
// not ended here; LeaveSelectedJob does that separately.
void MediaPreviews::SelectedJobFinishedEncoding(JobRecord* job) {
  StopInputPreview(job);
  StopOutputPreview(job);
  if (job && JobHasAudio(*job)) {
    product_.Views().ReleaseLevelMeters();
    metersConnected_ = false;
  }
}

// Sets modes only and detaches no sink, so the previews have to be stopped before, as
// LeaveSelectedJob does.
void MediaPreviews::TurnWindowsOff() {
  TurnInputWindowOff();
  SetMode(post_.Get(), kPreviewOff);
}

void MediaPreviews::TurnInputWindowOff() { SetMode(pre_.Get(), kPreviewOff); }

// A missing window, one that is no component and a failed GetPosition all give E_FAIL, while a
// failure of GetSize is returned as it is, with the position already written.
HRESULT MediaPreviews::WindowRectangle(bool input, POINT* position, SIZE* size) {
  InterfacePtr<IOstrelComponent> component;
  IKestrinPreviewWindow* window = input ? pre_.Get() : post_.Get();
  if (!window || FAILED(component.QueryFrom(window)) || FAILED(component->GetPosition(position))) return E_FAIL;
  return component->GetSize(size);
}
