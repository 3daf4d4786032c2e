/*
 * Collects live figures from the encoder's streams and passes them to the registered listeners.
 * SetSite binds the timer; SetEncodingJob and SetStatisticsJob must both have supplied a job
 * before Start, which builds matching lists of bags and stream sources. Each timer tick posts a
 * callback to the GUI thread, where Update copies the figures from the sources into the job's bags
 * and hands the list to the listeners. Stop makes one last lifetime update and drops the sources,
 * after which Update does nothing.
 */
#include "monitoring/StatisticsVisualizationManager.h"

#include <new>

#include "core/components/SiteLookups.h"
#include "foundation/EncodingSettings.h"
#include "foundation/LogBinding.h"
#include "interfaces/DispatchService.h"
#include "interfaces/Events.h"
#include "kestrin/ManagerHostFace.h"
#include "monitoring/StatisticsList.h"

namespace {

constexpr char kStatisticsVisualizationManagerInterface[] = "StatisticsVisualizationManagerInterface";

// The timer's sink: it holds its manager without a reference, so that the
// timer the manager holds does not keep the manager alive; the manager cuts
// it before letting go of the timer.
class TimerTicks final : public MultiInterfaceObject<ITimerSink> {
 public:
  explicit TimerTicks(StatisticsVisualizationManager* owner) : owner_(owner) {}
  void Cut() { owner_ = nullptr; }

  HRESULT STDMETHODCALLTYPE Stopped(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RunEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Started(IUnknown*) override { return S_OK; }
  // Once Cut has run, a late tick is answered with S_OK and goes nowhere.
  HRESULT STDMETHODCALLTYPE Tick(IUnknown*) override { return owner_ ? owner_->OnTimer() : S_OK; }

 private:
  StatisticsVisualizationManager* owner_;
};

// The work a timer tick posts: Tick, on the GUI thread.
class TickCallback final : public MultiInterfaceObject<IDispatchCallback> {
 public:
  explicit TickCallback(IKestrinStatisticsVisualizationManager* manager) : manager_(manager) {}
  HRESULT STDMETHODCALLTYPE Run() override { return manager_.IsSet() ? manager_->Tick() : S_FALSE; }

 private:
  // An owning pointer, unlike the one in TimerTicks: the manager has to outlive work that is
  // queued but has not run yet.
  InterfacePtr<IKestrinStatisticsVisualizationManager> manager_;
};

// Stricter than a test for non-zero: a BOOL holding -1 does not count as set. A null bag or an
// absent flag is false as well.
bool FlagIsOne(ITypedPropertyBag* bag, const char* name) {
  BOOL value = FALSE;
  return bag && SUCCEEDED(bag->GetBool(name, &value)) && value == 1;
}

// A stream's statistics face, or empty.
InterfacePtr<IKestrinStreamStatistics> StatisticsOf(ITypedPropertyBag* stream) {
  InterfacePtr<IKestrinStreamStatistics> statistics;
  if (stream) statistics.QueryFrom(stream);
  return statistics;
}

// Fills the bag `period` of the entry's `stream` bag; the call's result, or
// E_FAIL without a bag.
HRESULT FillFrom(IKestrinStreamStatistics* source, ITypedPropertyBag* entry, const char* stream, const char* period,
                 bool current) {
  // The source is used unchecked, so callers test it first. The bag is missing when the stream was
  // disabled as the list was built.
  InterfacePtr<ITypedPropertyBag> bag = StatisticsBag(entry, stream, period);
  if (!bag.IsSet()) return E_FAIL;
  return current ? source->FillCurrent(bag.Get()) : source->FillLifetime(bag.Get());
}

}  // namespace

// Cutting the sink matters most here: the timer may still hold it, and its plain pointer would
// outlive the manager.
StatisticsVisualizationManager::~StatisticsVisualizationManager() { UnbindTimer(); }

// The timer goes first, so that no tick arrives while the members it leads to are being released.
void StatisticsVisualizationManager::Shutdown() {
  UnbindTimer();
  listeners_.clear();
  sources_.clear();
  encodingJob_.Release();
  bagFactory_.Release();
  factory_.Release();
}

// Each step is required, and the first failure ends the set-up with E_FAIL. The timer is bound
// here but not started; Start does that.
HRESULT StatisticsVisualizationManager::SetSite(IUnknown* context) {
  factory_.Release();
  if (context) factory_.QueryFrom(context);
  if (!factory_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> product;
  if (FAILED(factory_->CreateInstance(CLSID_KestrinProduct, product.Receive()))) return E_FAIL;
  InterfacePtr<IKestrinStatisticsVisualizationSink> sink;
  if (FAILED(sink.QueryFrom(product.Get())) || FAILED(sink->Connect())) return E_FAIL;
  sink.Release();
  InterfacePtr<IKestrinManagerHost> host;
  if (FAILED(host.QueryFrom(product.Get())) ||
      FAILED(host->RegisterManager(static_cast<IKestrinStatisticsVisualizationManager*>(this), kStatisticsVisualizationManagerInterface))) {
    return E_FAIL;
  }
  // The bag factory is fetched once and kept over later calls, until Shutdown releases it.
  if (!bagFactory_.IsSet()) {
    InterfacePtr<IKestrinWindowOpener> view;
    if (FAILED(product->QueryInterface(IID_IKestrinProductView, reinterpret_cast<void**>(view.Receive()))) ||
        FAILED(view->GetJobFactory(bagFactory_.Receive()))) {
      return E_FAIL;
    }
  }
  // A repeated SetSite must drop the earlier timer, or its sink would go on ticking beside the new
  // one.
  UnbindTimer();
  InterfacePtr<IEventSource> events;
  if (FAILED(CreateSiteObject(factory_.Get(), CLSID_TimerService, timer_.Receive())) ||
      FAILED(events.QueryFrom(timer_.Get()))) {
    return E_FAIL;
  }
  timerSink_ = InterfacePtr<ITimerSink>(new (std::nothrow) TimerTicks(this));
  if (!timerSink_.IsSet()) return E_FAIL;
  if (FAILED(events->AddListener(timerSink_.Get())) || FAILED(timer_->SetPeriod(kIntervalMs))) return E_FAIL;
  return S_OK;
}

// May be called repeatedly, since both pointers are empty after the first call. The cast holds
// because SetSite is the only place that fills timerSink_, and it stores a TimerTicks.
void StatisticsVisualizationManager::UnbindTimer() {
  if (timerSink_.IsSet()) static_cast<TimerTicks*>(timerSink_.Get())->Cut();
  if (timer_.IsSet()) {
    timer_->Stop();
    InterfacePtr<IEventSource> events;
    // The sink is removed while both pointers are still held; after their release there would be
    // nothing left to remove it with.
    if (SUCCEEDED(events.QueryFrom(timer_.Get())) && timerSink_.IsSet()) events->RemoveListener(timerSink_.Get());
  }
  timer_.Release();
  timerSink_.Release();
}

// Keeps a plain pointer, so the record must stay alive until another one or null is set. Null is
// stored too, and is the way to detach the job, although it returns E_FAIL.
HRESULT StatisticsVisualizationManager::SetStatisticsJob(JobRecord* job) {
  statisticsJob_ = job;
  return job ? S_OK : E_FAIL;
}

// The earlier job is let go first, so a failed call leaves none and Start then refuses to run.
HRESULT StatisticsVisualizationManager::SetEncodingJob(IUnknown* job) {
  encodingJob_.Release();
  const HRESULT hr = job ? encodingJob_.QueryFrom(job) : E_POINTER;
  SetLogLocation("EQStatisticsVisualizationManager", __LINE__);
  if (SUCCEEDED(hr)) {
    LogMessage(kLogDiagnostic1, kLogAreaEncoderUI, "Statistics Mgr interface registered with Statistics Visualization Manager");
  } else {
    LogMessage(kLogError1, kLogAreaEncoderUI,
               "Statistics Mgr interface NOT registered with Statistics Visualization Manager");
  }
  return hr;
}

HRESULT StatisticsVisualizationManager::ReleaseEncodingJob() {
  encodingJob_.Release();
  return S_OK;
}

// Duplicates are not filtered: a listener added twice is told twice.
HRESULT StatisticsVisualizationManager::AddListener(IUnknown* listener) {
  InterfacePtr<IKestrinStatisticsListener> face;
  const HRESULT hr = listener ? face.QueryFrom(listener) : E_POINTER;
  if (SUCCEEDED(hr)) listeners_.push_back(face);
  return hr;
}

// Removes all the listeners, whatever the argument. The timer is unbound as well, so ticks need a
// new SetSite.
HRESULT StatisticsVisualizationManager::RemoveListeners(LONG_PTR) {
  // Released outside the list: a listener may call back while it goes.
  auto gone = std::move(listeners_);
  // A moved-from container has no promised content, so it is emptied explicitly.
  listeners_.clear();
  gone.clear();
  UnbindTimer();
  return S_OK;
}

HRESULT StatisticsVisualizationManager::ResetListeners() {
  // Walks a copy, because a listener may add or remove listeners during the call, which would
  // invalidate the loop over the member.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener->StatisticsReset();
  return S_OK;
}

// A second Start while encoding is refused. Listeners are reset before the jobs are checked, so
// their old figures go even when the start then fails.
HRESULT StatisticsVisualizationManager::Start() {
  if (mode_ == kEncoding) return E_FAIL;
  ResetListeners();
  if (!encodingJob_.IsSet() || !statisticsJob_) return E_FAIL;
  HRESULT hr = BuildStatisticsList(*statisticsJob_, bagFactory_.Get());
  if (SUCCEEDED(hr)) hr = BuildSources();
  // The type is passed outright because mode_ changes only below. Being forced, this update
  // reaches the listeners even if no stream has figures yet.
  Update(kEncoding, true);
  if (timer_.IsSet()) timer_->Start();
  mode_ = kEncoding;
  // A failed build is reported only here, when the mode has already changed; Stop is needed to
  // leave it.
  return hr;
}

// The order matters: the timer stops first, and the sources are cleared last, because Update
// returns early without them and the final lifetime figures would be lost.
HRESULT StatisticsVisualizationManager::Stop() {
  if (mode_ != kEncoding) return S_OK;
  if (timer_.IsSet()) timer_->Stop();
  ResetListeners();
  mode_ = kStopped;
  Update(kStopped, true);
  sources_.clear();
  return S_OK;
}

// Reads the mode when it runs, not when it was posted. A tick that was queued before Stop finds no
// sources and changes nothing.
HRESULT StatisticsVisualizationManager::Tick() {
  Update(mode_, false);
  return S_OK;
}

// Does no work on the statistics itself; it only queues a TickCallback through the product's view.
HRESULT StatisticsVisualizationManager::OnTimer() {
  InterfacePtr<IUnknown> product;
  InterfacePtr<IKestrinWindowOpener> view;
  if (!factory_.IsSet() || FAILED(factory_->CreateInstance(CLSID_KestrinProduct, product.Receive())) ||
      FAILED(product->QueryInterface(IID_IKestrinProductView, reinterpret_cast<void**>(view.Receive())))) {
    return E_FAIL;
  }
  InterfacePtr<IDispatchCallback> callback(new (std::nothrow) TickCallback(this));
  if (!callback.IsSet()) return E_OUTOFMEMORY;
  return view->PostCallback(callback.Get());
}

// Finds the statistics face of each audience's streams. Needs encodingJob_ to be set, which Start
// checks.
HRESULT StatisticsVisualizationManager::BuildSources() {
  sources_.clear();
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  HRESULT hr = encodingJob_->GetMediaProfile(0, profile.Receive());
  if (SUCCEEDED(hr)) hr = profile->GetAudiences(audiences.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedPropertyBag> input;
  encodingJob_->GetInput(input.Receive());
  const bool video = FlagIsOne(input.Get(), "hasVideo") && !FlagIsOne(audiences.Get(), "disableVideo");
  const bool audio = FlagIsOne(input.Get(), "hasAudio") && !FlagIsOne(audiences.Get(), "disableAudio");
  const ULONG count = audiences->GetAudienceCount();
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IKVAudience> audience;
    hr = audiences->GetAudience(i, audience.Receive());
    if (FAILED(hr)) return hr;
    StatisticsSourcePair pair;
    InterfacePtr<ITypedPropertyBag> stream;
    if (video && FindVideoStream(audience.Get(), stream.Receive()) == 1) pair.video = StatisticsOf(stream.Get());
    stream.Release();
    if (audio && ApplyInputPresentation(encodingJob_.Get(), audience.Get(), stream.Receive()) == 1) {
      pair.audio = StatisticsOf(stream.Get());
    }
    // Pushed even when both faces are empty, so that index i here and in the job's statistics stay
    // the same audience.
    sources_.push_back(std::move(pair));
  }
  return S_OK;
}

// Does nothing until there are listeners, sources and a list of the same length. The lengths can
// differ when SetStatisticsJob has switched to another job during a run, and writing by index
// would then go wrong.
HRESULT StatisticsVisualizationManager::Update(LONG type, bool forced) {
  if (listeners_.empty() || sources_.empty() || !statisticsJob_ || statisticsJob_->statistics.empty() ||
      statisticsJob_->statistics.size() != sources_.size()) {
    return S_OK;
  }
  const bool filling = type == kStopped || type == kEncoding;
  // Each slot keeps the result of the last audience that had that stream; E_FAIL stands for a
  // stream that was not read at all.
  HRESULT current[2] = {E_FAIL, E_FAIL};   // video, audio
  HRESULT lifetime[2] = {E_FAIL, E_FAIL};
  if (filling) {
    for (size_t i = 0; i < sources_.size(); ++i) {
      ITypedPropertyBag* entry = statisticsJob_->statistics[i].Get();
      const StatisticsSourcePair& pair = sources_[i];
      if (pair.video.IsSet()) {
        // Current figures are read only while encoding. The last update after Stop refreshes the
        // lifetime bags alone.
        if (type == kEncoding) current[0] = FillFrom(pair.video.Get(), entry, "video", "current", true);
        lifetime[0] = FillFrom(pair.video.Get(), entry, "video", "lifetime", false);
      }
      if (pair.audio.IsSet()) {
        if (type == kEncoding) current[1] = FillFrom(pair.audio.Get(), entry, "audio", "current", true);
        lifetime[1] = FillFrom(pair.audio.Get(), entry, "audio", "lifetime", false);
      }
    }
  }
  const bool allFailed = FAILED(current[0]) && FAILED(current[1]) && FAILED(lifetime[0]) && FAILED(lifetime[1]);
  // An ordinary tick with nothing read is kept from the listeners; a forced update goes through
  // regardless.
  if ((allFailed || !filling) && !forced) return S_OK;
  const auto listeners = listeners_;
  // Listeners get the address of the job's own list, not a copy, so what they see changes with the
  // next update.
  for (const auto& listener : listeners) listener->StatisticsUpdated(&statisticsJob_->statistics, statisticsJob_->state);
  return S_OK;
}
