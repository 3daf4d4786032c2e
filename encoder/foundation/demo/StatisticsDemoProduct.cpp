/*
 * Plays the product behind the statistics, limiter, log and preferences windows, with one SDK job
 * that it can encode on a worker thread. PostLoadLayout opens the SDK and builds the job,
 * OpenLayout then opens the windows the options ask for, and window managers register by name to
 * be told of selection and run changes. The worker only waits, encodes and posts; RunStarted and
 * RunEnded, run from those posts, change the job's state and drive the visualization and meters.
 * On stopping, the worker is joined before the managers are released.
 */
#include "StatisticsDemoProduct.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "DemoLogTicker.h"
#include "FileRecordingManager.h"
#include "core/components/SiteLookups.h"
#include "core/dll/DllAccessPath.h"
#include "core/util/PostedWork.h"
#include "interfaces/DispatchService.h"
#include "interfaces/HostServices.h"
#include "interfaces/PropertyList.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/PreferencesWindowFaces.h"
#include "jobmodel/FilterChainFace.h"
#include "startup/FactoryObjects.h"

namespace {

constexpr char kEncodeAfterOption[] = "encodeafter";
constexpr char kOpenWindowOption[] = "openwindow";
constexpr char kLogTicksOption[] = "logticks";
constexpr char kMeterChannelsOption[] = "meterchannels";
constexpr char kLevelMeter[] = "qm-prefilter-levelmeter";

// The job's level-meter prefilters, in chain order.
std::vector<InterfacePtr<ITypedPropertyBag>> LevelMeters(IKVJob* job) {
  std::vector<InterfacePtr<ITypedPropertyBag>> meters;
  InterfacePtr<ITypedPropertyBag> input;
  InterfacePtr<IKVFilterChain> chain;
  // The chain is another interface of the input bag, so a job without an input, or with one that
  // has no chain, simply yields no meters.
  if (!job || FAILED(job->GetInput(input.Receive())) || !input.IsSet() || FAILED(chain.QueryFrom(input.Get()))) {
    return meters;
  }
  for (ULONG index = 0; index < chain->GetFilterCount(); ++index) {
    InterfacePtr<ITypedPropertyBag> filter;
    const char* name = nullptr;
    if (SUCCEEDED(chain->GetFilter(index, filter.Receive())) && SUCCEEDED(filter->GetString("pluginName", &name)) &&
        name && std::strcmp(name, kLevelMeter) == 0) {
      meters.push_back(filter);
    }
  }
  return meters;
}

// The command-line option's number, or `otherwise` when it is not given.
long NumberOption(IKSOPropertyList* options, const char* name, long otherwise) {
  InterfacePtr<IKSOBuffer> text;
  if (!options || FAILED(options->GetPropertyCString(name, text.Receive())) || !text.IsSet()) return otherwise;
  // strtol takes the leading digits, so "500ms" gives 500; a given value with no leading number
  // gives 0, not `otherwise`.
  return std::strtol(BufferText(text.Get()).c_str(), nullptr, 10);
}

}  // namespace

StatisticsDemoProduct::StatisticsDemoProduct() = default;

// Destroying a std::thread that is still joinable ends the process, so the worker is joined even
// if OnStop did not run.
StatisticsDemoProduct::~StatisticsDemoProduct() { JoinWorker(); }

HRESULT StatisticsDemoProduct::InnerQueryInterface(REFIID iid, void** out) {
  if (out && (IsEqualIID(iid, IID_IKestrinProductView) || IsEqualIID(iid, IID_IKestrinWindowOpener))) {
    return Answer(static_cast<IKestrinStatistics*>(this), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

// The event ends a start delay that is still running; a run past the delay no longer looks at it
// and is ended through the job's Stop. The worker sets workerDone_ as its last act, so the final
// join hardly waits.
void StatisticsDemoProduct::JoinWorker() {
  if (!worker_.joinable()) return;
  SetEvent(cancel_.Get());
  // A stop that comes before the encode begins is not seen by it: asked
  // again until the worker is done.
  while (!workerDone_) {
    if (job_.sdkJob.IsSet()) job_.sdkJob->Stop();
    Sleep(20);
  }
  worker_.join();
}

// The watch and the ticks end first, and the worker is joined before any manager is released.
// Shutdown calls this again, so JoinWorker and StopDemoLogTicks must cope with having nothing left
// to stop.
void StatisticsDemoProduct::OnStop() {
  WindowCloseWatch::End(primaryWatch_);
  StopDemoLogTicks(ticker_);
  JoinWorker();
  // While stag3290, whose object the receiver is, is still loaded: the host
  // unloads its plug-ins last first, and the demos load this one first.
  if (receiver_.IsSet()) receiver_->StopReceiving();
  receiver_.Release();
  // The managers hold the product: let go of them so that both can go.
  windowManager_.Release();
  visualization_.Release();
  windows_.clear();
  managers_.clear();
  audioMeters_.Release();
  limiter_.Release();
}

void StatisticsDemoProduct::Shutdown() {
  OnStop();
  document_.Release();
  // Job and factory are objects of the SDK's DLL, so both are let go before the library is closed;
  // releasing them later would call into unloaded code.
  job_ = JobRecord();
  factory_.Release();
  sdkLoader_.Close();
  UIProduct::Shutdown();
}

// A set factory_ means the SDK is already open, so PostLoadLayout and GetJobFactory can both call
// this. The first call also builds the job, and meterChannels_ decides from which settings, so the
// options must have been read before.
HRESULT StatisticsDemoProduct::OpenSdk() {
  if (factory_.IsSet()) return S_OK;
  if (sdkLoader_.Open("kvse3290.dll", DT_EncSDK) != DllLoader::kNoError) return E_FAIL;
  auto entry = reinterpret_cast<KSOCreateKVJobFactoryProc>(sdkLoader_.GetSymbol("KSOCreateKVJobFactory"));
  if (!entry || FAILED(entry(factory_.Receive()))) return E_FAIL;
  InterfacePtr<IKVJob> job;
  const HRESULT hr = MakeDemoJob(
      factory_.Get(), meterChannels_ ? MetersDemoJobSettings(meterChannels_) : StatisticsDemoJobSettings(), job);
  if (SUCCEEDED(hr)) job_.sdkJob = job;
  return hr;
}

HRESULT StatisticsDemoProduct::ValidateOptions(IKSOPropertyList* options) {
  // Each number's current value is passed as the fallback, so an option that is not given changes
  // nothing.
  encodeAfterMs_ = static_cast<ULONG>(NumberOption(options, kEncodeAfterOption, encodeAfterMs_));
  openWindow_ = NumberOption(options, kOpenWindowOption, openWindow_);
  meterChannels_ = static_cast<ULONG>(NumberOption(options, kMeterChannelsOption, meterChannels_));
  InterfacePtr<IKSOBuffer> text;
  // Only the option's presence counts: a value of 0 turns the ticks on as well.
  logTicks_ = options && SUCCEEDED(options->GetPropertyCString(kLogTicksOption, text.Receive()));
  return UIProduct::ValidateOptions(options);
}

HRESULT StatisticsDemoProduct::PostLoadLayout(IKSOPropertyList* options) {
  const HRESULT hr = OpenSdk();
  return FAILED(hr) ? hr : UIProduct::PostLoadLayout(options);
}

void StatisticsDemoProduct::StartReceiver() {
  if (receiver_.IsSet() || FAILED(CreateSiteObject(Context(), CLSID_LogReceiver, receiver_.Receive()))) return;
  receiver_->Initialize(static_cast<IKestrinStatistics*>(this));
}

HRESULT StatisticsDemoProduct::OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) {
  // Kept before anything else, because OpenWindow opens later windows on this document and refuses
  // without it.
  document_ = InterfacePtr<IUnknown>(document);
  StartReceiver();
  const HRESULT hr = UIProduct::OpenLayout(document, layoutName, window);
  if (FAILED(hr)) return hr;
  primaryWatch_ = WindowCloseWatch::Start(*window, [this] { CloseOpenedWindows(); });
  // Selecting the one job also opens the statistics window, through ShowSelection.
  SelectJobs(1);
  if (windowManager_.IsSet()) windowManager_->ShowWindow(TRUE);
  if (encodeAfterMs_ > 0) StartEncoding(encodeAfterMs_);
  if (logTicks_ && !ticker_) ticker_ = StartDemoLogTicks();
  // These two go through their own methods, which also ask the window's manager to show it; a
  // negative number opens no extra window.
  if (openWindow_ == kWindowPreferences) {
    ShowPreferencesWindow();
  } else if (openWindow_ == kWindowLog) {
    ShowLogViewer();
  } else if (openWindow_ >= 0) {
    OpenWindow(openWindow_);
  }
  return hr;
}

HRESULT StatisticsDemoProduct::GetJobFactory(IKVJobFactory** factory) {
  if (!factory) return E_POINTER;
  *factory = nullptr;
  if (FAILED(OpenSdk())) return E_FAIL;
  return factory_.CopyTo(factory);
}

HRESULT StatisticsDemoProduct::OpenWindow(LONG type) {
  static const std::map<LONG, const char*> kLayouts = {
      {kWindowStatistics, "StatisticsWindow"}, {kWindowLog, "Log Window"}, {kWindowPreferences, "preferences"},
      {kWindowAudioLimiter, "AudioLimiterWindow"}};
  const auto layout = kLayouts.find(type);
  if (layout == kLayouts.end()) return E_FAIL;
  if (windows_.count(type)) return S_OK;
  if (!document_.IsSet() || ending_) return E_FAIL;
  InterfacePtr<IUnknown> window;
  // The base class's version is needed here: this class's OpenLayout selects the job, which would
  // ask for the statistics window through here again before it is in the map, and so never end.
  const HRESULT hr = UIProduct::OpenLayout(document_.Get(), layout->second, window.Receive());
  if (SUCCEEDED(hr)) windows_[type] = window;
  return hr;
}

void StatisticsDemoProduct::CloseOpenedWindows() {
  // Set before the first window closes, so that OpenWindow refuses requests made while the windows
  // go down.
  ending_ = true;
  for (const auto& opened : windows_) CloseWindowForGood(Context(), opened.second.Get());
  windows_.clear();
}

HRESULT StatisticsDemoProduct::GetOpenedWindow(LONG type, IUnknown** window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  const auto found = windows_.find(type);
  return found != windows_.end() ? found->second.CopyTo(window) : E_FAIL;
}

HRESULT StatisticsDemoProduct::GetManager(const char* name, IUnknown** manager) {
  if (!name || !manager) return E_POINTER;
  *manager = nullptr;
  // Only managers kept in the map are found, that is the log and preferences ones; the four with
  // members of their own give E_FAIL.
  const auto found = managers_.find(name);
  return found != managers_.end() ? found->second.CopyTo(manager) : E_FAIL;
}

HRESULT StatisticsDemoProduct::ShowPreferencesWindow() {
  OpenWindow(kWindowPreferences);
  InterfacePtr<IKestrinPreferencesWindowManager> manager;
  if (const auto found = managers_.find("PreferencesWindowManager"); found != managers_.end()) {
    manager.QueryFrom(found->second.Get());
  }
  if (manager.IsSet()) manager->ShowPreferencesWindow();
  return S_OK;
}

void StatisticsDemoProduct::ShowLogViewer() {
  OpenWindow(kWindowLog);
  InterfacePtr<IKestrinLogWindowManager> manager;
  if (const auto found = managers_.find("LogWindowManager"); found != managers_.end()) {
    manager.QueryFrom(found->second.Get());
  }
  if (manager.IsSet()) manager->ShowLogViewer(TRUE);
}

HRESULT StatisticsDemoProduct::PostCallback(IUnknown* callback) {
  if (!callback) return E_POINTER;
  InterfacePtr<IHostServices> host;
  InterfacePtr<IDispatchService> dispatch;
  HRESULT hr = CreateSiteObject(Context(), IID_IHostServices, host.Receive());
  if (SUCCEEDED(hr)) hr = dispatch.QueryFrom(host.Get());
  return SUCCEEDED(hr) ? dispatch->Post(callback) : hr;
}

HRESULT StatisticsDemoProduct::Post(std::function<void()> work) {
  InterfacePtr<IDispatchCallback> callback(
      new (std::nothrow) PostedWork(static_cast<IStatisticsDemoProduct*>(this), std::move(work)));
  return callback.IsSet() ? PostCallback(callback.Get()) : E_OUTOFMEMORY;
}

HRESULT StatisticsDemoProduct::GetSelectedJobRecord(JobRecord** record) {
  if (!record) return E_POINTER;
  *record = selected_ == 1 ? &job_ : nullptr;
  return *record ? S_OK : E_FAIL;
}

HRESULT StatisticsDemoProduct::OpenAudienceProperties(LONG row, IUnknown*) {
  // The demo has no audience window: it only remembers the audience.
  if (row < 0) return E_INVALIDARG;
  lastAudience_ = row;
  return S_OK;
}

HRESULT StatisticsDemoProduct::RegisterManager(IUnknown* manager, const char* name) {
  if (!manager || !name) return E_FAIL;
  if (std::strcmp(name, "StatisticsWindowManagerInterface") == 0) return windowManager_.QueryFrom(manager);
  if (std::strcmp(name, "StatisticsVisualizationManagerInterface") == 0) return visualization_.QueryFrom(manager);
  if (std::strcmp(name, "AudioVisualizationManagerInterface") == 0) return audioMeters_.QueryFrom(manager);
  if (std::strcmp(name, "AudioLimiterWindowManagerInterface") == 0) return limiter_.QueryFrom(manager);
  const GUID* face = std::strcmp(name, "LogWindowManager") == 0           ? &IID_IKestrinLogWindowManager
                     : std::strcmp(name, "PreferencesWindowManager") == 0 ? &IID_IKestrinPreferencesWindowManager
                                                                          : nullptr;
  if (!face) return E_FAIL;
  InterfacePtr<IUnknown> kept;
  // The entry is replaced only when the manager has the interface, so a failed registration leaves
  // an earlier one in place.
  const HRESULT hr = manager->QueryInterface(*face, reinterpret_cast<void**>(kept.Receive()));
  if (SUCCEEDED(hr)) managers_[name] = kept;
  return hr;
}

HRESULT StatisticsDemoProduct::UnregisterManager(const char* name) {
  if (!name) return S_OK;
  if (std::strcmp(name, "StatisticsWindowManagerInterface") == 0) {
    windowManager_.Release();
  } else if (std::strcmp(name, "StatisticsVisualizationManagerInterface") == 0) {
    visualization_.Release();
  } else if (std::strcmp(name, "AudioVisualizationManagerInterface") == 0) {
    audioMeters_.Release();
  } else if (std::strcmp(name, "AudioLimiterWindowManagerInterface") == 0) {
    limiter_.Release();
  } else if (managers_.erase(name) == 0) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT StatisticsDemoProduct::GetStatisticsWindow(IUnknown** window) {
  return GetOpenedWindow(kWindowStatistics, window);
}

void StatisticsDemoProduct::ShowSelection() {
  // As the encoder's product does: the window exists before it is told.
  OpenWindow(kWindowStatistics);
  if (windowManager_.IsSet()) windowManager_->JobSelectionChanged(selected_, selected_ == 1 ? &job_ : nullptr);
}

// The old selection is taken down before selected_ changes and the new one is set up after. Going
// from 1 to 2 during a run stops the visualization, releases its job, stops the meters and
// disables the gain; going back to 1 starts visualization and meters again.
HRESULT StatisticsDemoProduct::SelectJobs(LONG count) {
  const bool encoding = job_.state == kJobEncoding;
  if (selected_ == 1 && encoding && visualization_.IsSet()) {
    visualization_->Stop();
    visualization_->ReleaseEncodingJob();
  }
  if (selected_ == 1 && encoding) StopMeters();
  selected_ = count;
  ShowSelection();
  ShowGain();
  if (selected_ == 1 && encoding) StartMeters();
  if (selected_ == 1 && visualization_.IsSet()) {
    visualization_->SetEncodingJob(job_.sdkJob.Get());
    if (encoding) visualization_->Start();
  }
  return S_OK;
}

HRESULT StatisticsDemoProduct::SetJob(IUnknown* job) {
  if (runPending_) return E_FAIL;
  InterfacePtr<IKVJob> sdkJob;
  const HRESULT hr = job ? sdkJob.QueryFrom(job) : E_POINTER;
  if (FAILED(hr)) return hr;
  job_ = JobRecord();
  job_.sdkJob = sdkJob;
  return S_OK;
}

HRESULT StatisticsDemoProduct::StartEncoding(ULONG delayMs) {
  if (runPending_ || !job_.sdkJob.IsSet()) return E_FAIL;
  // A worker that has finished its run stays joinable until joined, and assigning over a joinable
  // std::thread ends the process.
  if (worker_.joinable()) worker_.join();
  runPending_ = true;
  workerDone_ = false;
  // A cancel left over from an earlier JoinWorker would end the new delay at once.
  ResetEvent(cancel_.Get());
  InterfacePtr<IKVJob> job = job_.sdkJob;
  worker_ = std::thread([this, job, delayMs] {
    // A timeout means the delay has passed and the run goes ahead; the event being set skips both
    // posts and the encode.
    if (WaitForSingleObject(cancel_.Get(), delayMs) != WAIT_OBJECT_0) {
      Post([this] { RunStarted(); });
      const HRESULT result = job->Encode(0);
      Post([this, result] { RunEnded(result); });
    }
    workerDone_ = true;
  });
  return S_OK;
}

// This only asks the job to stop: the state changes later, when Encode returns and RunEnded is
// run. The start delay is not cut short, as cancel_ is left alone.
HRESULT StatisticsDemoProduct::StopEncoding() {
  return job_.sdkJob.IsSet() ? job_.sdkJob->Stop() : E_FAIL;
}

void StatisticsDemoProduct::RunStarted() {
  FileRecordingManager::Write("RunStarted");
  // Set before ShowSelection, so that the window manager is handed a record that already says
  // encoding.
  job_.state = kJobEncoding;
  ShowSelection();
  if (selected_ == 1) StartMeters();
  if (selected_ == 1 && visualization_.IsSet()) {
    visualization_->SetEncodingJob(job_.sdkJob.Get());
    visualization_->Start();
  }
}

void StatisticsDemoProduct::RunEnded(HRESULT result) {
  FileRecordingManager::Write(SUCCEEDED(result) ? "RunEnded" : "RunFailed");
  job_.state = SUCCEEDED(result) ? kJobDone : kJobReady;
  if (selected_ == 1 && visualization_.IsSet()) visualization_->Stop();
  if (selected_ == 1) StopMeters();
  ShowSelection();
  // Cleared last: until here SetJob and StartEncoding refuse, so the job cannot be swapped during
  // a run.
  runPending_ = false;
}

void StatisticsDemoProduct::StartMeters() {
  if (!audioMeters_.IsSet()) return;
  const auto meters = LevelMeters(job_.sdkJob.Get());
  if (meters.empty()) return;
  audioMeters_->RegisterLevelPrefilter(meters[0].Get(), 0);
  // Channels 0 and 1 take the first two meters in chain order; a third or later one is not
  // registered.
  if (meters.size() > 1) audioMeters_->RegisterLevelPrefilter(meters[1].Get(), 1);
  audioMeters_->Start();
}

void StatisticsDemoProduct::StopMeters() {
  if (!audioMeters_.IsSet()) return;
  audioMeters_->Stop();
  audioMeters_->UnregisterLevelPrefilter(0);
  audioMeters_->UnregisterLevelPrefilter(1);
}

// Without exactly one selected job there is no gain to show, so the limiter is disabled; with one,
// it gets the values last stored by SetAudioGain.
void StatisticsDemoProduct::ShowGain() {
  if (audioMeters_.IsSet() && selected_ != 1) {
    audioMeters_->Stop();
    audioMeters_->ShowStereoLabels();
  }
  if (!limiter_.IsSet()) return;
  if (selected_ == 1) {
    limiter_->SetGain(gainEnabled_, gain_);
  } else {
    limiter_->DisableGain();
  }
}

HRESULT StatisticsDemoProduct::SetAudioGain(LONG enabled, float gain) {
  // Repeated equal values count too. The log line rounds to two decimals: enabled 1 and gain 0.756
  // give "SetAudioGain 1 0.76".
  ++gainCalls_;
  gainEnabled_ = enabled;
  gain_ = gain;
  char line[64];
  std::snprintf(line, sizeof(line), "SetAudioGain %ld %.2f", static_cast<long>(enabled), gain);
  FileRecordingManager::Write(line);
  return S_OK;
}

LONG StatisticsDemoProduct::AudioGainCalls(LONG* enabled, float* gain) {
  if (enabled) *enabled = gainEnabled_;
  if (gain) *gain = gain_;
  return gainCalls_;
}
