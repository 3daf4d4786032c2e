/*
 * Drives the level displays from a timer on the GUI thread. Each tap pairs a list of displays with
 * the prefilter that measures their level, and Tick carries the levels from one to the other. The
 * fields lock_ guards are copied or swapped out under it, and displays, prefilters and the timer
 * are called after it is released. Start, Stop and StopWhenIdle change the state, and FollowTimer
 * brings the timer into line with it. SetSite has to come first, since it records the GUI thread
 * and binds the dispatcher and the timer.
 */
#include "monitoring/AudioVisualizationManager.h"

#include <new>
#include <utility>

#include "controls/common/WeakListener.h"
#include "core/components/SiteLookups.h"
#include "core/util/PostedWork.h"
#include "foundation/LogBinding.h"
#include "interfaces/Events.h"
#include "interfaces/HostServices.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"

namespace {

constexpr char kAudioVisualizationManagerInterface[] = "AudioVisualizationManagerInterface";
constexpr char kVisualizationLogSource[] = "EQAudioVisualizationManager";
// One bit for each tap, bit 0 for tap 0 and bit 1 for tap 1, as DisplaysOf reads the mask.
constexpr unsigned kBothTaps = 3;

// The running meter of a job's level-meter prefilter object.
HRESULT FindLevelMeter(IUnknown* prefilter, InterfacePtr<IKestrinLevelMeterPrefilter>& meter) {
  if (!prefilter) return E_FAIL;
  InterfacePtr<IKestrinPrefilterObject> object;
  InterfacePtr<IKestrinObjectByName> named;
  InterfacePtr<IUnknown> inner;
  HRESULT hr = object.QueryFrom(prefilter);
  if (SUCCEEDED(hr)) hr = named.QueryFrom(object.Get());
  if (SUCCEEDED(hr)) hr = named->GetObjectByName("fdPrefilter", inner.Receive());
  // A lookup that succeeds but hands back no object counts as a failure.
  if (SUCCEEDED(hr)) hr = inner.IsSet() ? meter.QueryFrom(inner.Get()) : E_FAIL;
  return hr;
}

}  // namespace

AudioVisualizationManager::~AudioVisualizationManager() { UnbindTimer(); }

// Stops the ticks first, then moves the taps into a local array. The references in it are dropped
// when the function returns, so no display or prefilter is released while lock_ is held.
void AudioVisualizationManager::Shutdown() {
  UnbindTimer();
  Tap gone[kTapCount];
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (LONG tap = 0; tap < kTapCount; ++tap) std::swap(gone[tap], taps_[tap]);
  }
  dispatch_.Release();
  factory_.Release();
}

HRESULT AudioVisualizationManager::SetSite(IUnknown* context) {
  factory_.Release();
  if (!context || FAILED(factory_.QueryFrom(context))) return E_FAIL;
  // The thread that calls SetSite counts as the GUI thread from here on; OnGuiThread compares
  // against it.
  guiThread_ = GetCurrentThreadId();
  InterfacePtr<IUnknown> product;
  InterfacePtr<IKestrinAudioVisualizationSink> sink;
  InterfacePtr<IKestrinManagerHost> host;
  if (FAILED(factory_->CreateInstance(CLSID_KestrinProduct, product.Receive())) ||
      FAILED(sink.QueryFrom(product.Get())) || FAILED(sink->Connect()) || FAILED(host.QueryFrom(product.Get())) ||
      FAILED(host->RegisterManager(static_cast<IKestrinAudioVisualizationManager*>(this), kAudioVisualizationManagerInterface))) {
    return E_FAIL;
  }
  InterfacePtr<IHostServices> services;
  if (FAILED(CreateSiteObject(factory_.Get(), IID_IHostServices, services.Receive())) ||
      FAILED(dispatch_.QueryFrom(services.Get()))) {
    return E_FAIL;
  }
  // A repeated SetSite must not leave the earlier timer ticking with its listener attached.
  UnbindTimer();
  InterfacePtr<IEventSource> events;
  if (FAILED(CreateSiteObject(factory_.Get(), CLSID_TimerService, timer_.Receive())) ||
      FAILED(events.QueryFrom(timer_.Get()))) {
    return E_FAIL;
  }
  // The timer holds its listeners: a stand-in keeps it from holding this.
  timerListener_ = WeakListener::For(static_cast<ITimerSink*>(this));
  if (!timerListener_.IsSet() || FAILED(events->AddListener(timerListener_.Get())) ||
      FAILED(timer_->SetPeriod(kPeriodMs))) {
    return E_FAIL;
  }
  return S_OK;
}

void AudioVisualizationManager::UnbindTimer() {
  if (timer_.IsSet()) {
    timer_->Stop();
    InterfacePtr<IEventSource> events;
    if (timerListener_.IsSet() && SUCCEEDED(events.QueryFrom(timer_.Get()))) {
      events->RemoveListener(timerListener_.Get());
    }
  }
  if (timerListener_.IsSet()) WeakListener::Detach(timerListener_.Get());
  timerListener_.Release();
  timer_.Release();
}

// Runs the work at once when already on the GUI thread or when no dispatcher is bound; otherwise
// it is posted and runs after this call has returned. Work must therefore capture what it needs by
// value and must not count on having finished when the caller goes on.
void AudioVisualizationManager::OnGuiThread(std::function<void()> work) {
  if (!dispatch_.IsSet() || GetCurrentThreadId() == guiThread_) {
    work();
    return;
  }
  InterfacePtr<IDispatchCallback> callback(
      new (std::nothrow) PostedWork(static_cast<IKestrinAudioVisualizationManager*>(this), std::move(work)));
  if (callback.IsSet()) dispatch_->Post(callback.Get());
}

// Returns a copy, so that callers can call into the displays without holding lock_. A mask of 2
// gives the displays of tap 1 alone, a mask of 3 those of tap 0 followed by those of tap 1.
AudioVisualizationManager::Displays AudioVisualizationManager::DisplaysOf(unsigned taps) const {
  std::lock_guard<std::mutex> hold(lock_);
  Displays displays;
  for (LONG tap = 0; tap < kTapCount; ++tap) {
    if (taps & (1u << tap)) displays.insert(displays.end(), taps_[tap].displays.begin(), taps_[tap].displays.end());
  }
  return displays;
}

void AudioVisualizationManager::ResetTaps(unsigned taps) {
  OnGuiThread([this, taps] {
    for (const auto& display : DisplaysOf(taps)) display->Reset();
  });
}

void AudioVisualizationManager::ForEachDisplay(std::function<void(IKestrinAudioLevelDisplay*)> operation) {
  OnGuiThread([this, operation] {
    // The list is read when the work runs, so a display added between the post and the run is
    // included.
    for (const auto& display : DisplaysOf(kBothTaps)) operation(display.Get());
  });
}

void AudioVisualizationManager::FollowTimer() {
  OnGuiThread([this] {
    // The state is read here and not when the work was posted. If Start and Stop follow each other
    // quickly from another thread, each posted call sees the latest state, and the timer ends up
    // matching it.
    const LONG state = CurrentState();
    const bool wanted = state == kRunning || state == kRunningUntilIdle;
    // Acts only on a difference, so a timer that is already running is not started again.
    if (!timer_.IsSet() || (timer_->IsRunning() != FALSE) == wanted) return;
    if (wanted) {
      timer_->Start();
    } else {
      timer_->Stop();
    }
  });
}

LONG AudioVisualizationManager::CurrentState() const {
  std::lock_guard<std::mutex> hold(lock_);
  return state_;
}

float AudioVisualizationManager::DisplayFloor() const {
  std::lock_guard<std::mutex> hold(lock_);
  return floor_;
}

bool AudioVisualizationManager::IsTimerRunning() const { return timer_.IsSet() && timer_->IsRunning(); }

HRESULT AudioVisualizationManager::SetFloor(float floor) {
  std::lock_guard<std::mutex> hold(lock_);
  floor_ = floor;
  return S_OK;
}

HRESULT AudioVisualizationManager::Start() {
  unsigned reset = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (state_ == kRunning) return S_OK;
    // A run that ended or is ending by itself can leave old levels on the meters, so they are
    // cleared. After Stop this is not needed, since Stop resets them itself.
    if (state_ == kRunningUntilIdle || state_ == kIdle) reset = kBothTaps;
    state_ = kRunning;
  }
  FollowTimer();
  if (reset) ResetTaps(reset);
  return S_OK;
}

HRESULT AudioVisualizationManager::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Relies on the order of the state values: everything up to kStopped counts as not started.
    if (state_ <= kStopped) return S_OK;
    state_ = kStopped;
  }
  FollowTimer();
  ResetTaps(kBothTaps);
  return S_OK;
}

// States below kRunning start the meters, while kRunning and everything above it stops them.
HRESULT AudioVisualizationManager::Toggle() { return CurrentState() < kRunning ? Start() : Stop(); }

// Leaves the timer running on purpose: Tick needs it to let the meters fall and moves the state to
// kIdle once they have.
HRESULT AudioVisualizationManager::StopWhenIdle() {
  std::lock_guard<std::mutex> hold(lock_);
  if (state_ == kRunning) state_ = kRunningUntilIdle;
  return S_OK;
}

HRESULT AudioVisualizationManager::ClearClips() {
  InterfacePtr<IKestrinLevelMeterPrefilter> prefilters[kTapCount];
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The prefilters are copied so that the calls on them below run without lock_.
    for (LONG tap = 0; tap < kTapCount; ++tap) prefilters[tap] = taps_[tap].prefilter;
  }
  for (const auto& prefilter : prefilters) {
    if (!prefilter.IsSet()) continue;
    const LONG channels = prefilter->GetChannelCount();
    for (LONG channel = 0; channel < channels; ++channel) prefilter->ClearClip(channel);
  }
  return S_OK;
}

HRESULT AudioVisualizationManager::ShowStereoLabels() {
  ForEachDisplay([](IKestrinAudioLevelDisplay* display) { display->ShowStereoLabels(); });
  return S_OK;
}

HRESULT AudioVisualizationManager::SetChannelCount(LONG count) {
  ForEachDisplay([count](IKestrinAudioLevelDisplay* display) { display->SetChannelCount(count); });
  return S_OK;
}

HRESULT AudioVisualizationManager::EnableTap(LONG tap) {
  std::lock_guard<std::mutex> hold(lock_);
  if (IsTap(tap)) taps_[tap].enabled = true;
  return S_OK;
}

HRESULT AudioVisualizationManager::DisableTap(LONG tap) {
  bool reset = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!IsTap(tap) || !taps_[tap].enabled) return S_OK;
    // Tick passes over a disabled tap, so its meters would stay at their last level. Resetting
    // them is needed only while the timer state is a running one.
    reset = state_ == kRunning || state_ == kRunningUntilIdle;
    taps_[tap].enabled = false;
  }
  if (reset) ResetTaps(1u << tap);
  return S_OK;
}

LONG AudioVisualizationManager::IsTapEnabled(LONG tap) {
  std::lock_guard<std::mutex> hold(lock_);
  return IsTap(tap) && taps_[tap].enabled ? 1 : 0;
}

// The interface is queried before the lock is taken. A tap out of range is ignored and still gives
// S_OK, while a null display gives E_POINTER.
HRESULT AudioVisualizationManager::AddDisplay(IUnknown* display, LONG tap) {
  InterfacePtr<IKestrinAudioLevelDisplay> face;
  const HRESULT hr = display ? face.QueryFrom(display) : E_POINTER;
  if (FAILED(hr)) return hr;
  std::lock_guard<std::mutex> hold(lock_);
  if (IsTap(tap)) taps_[tap].displays.push_back(std::move(face));
  return S_OK;
}

// Drops the displays but keeps the prefilters, the enabled flags and the state. The timer goes
// too, so FollowTimer has nothing to start until SetSite binds a new one.
HRESULT AudioVisualizationManager::Clear() {
  Displays gone[kTapCount];
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (LONG tap = 0; tap < kTapCount; ++tap) std::swap(gone[tap], taps_[tap].displays);
  }
  OnGuiThread([this] { UnbindTimer(); });
  return S_OK;
}

HRESULT AudioVisualizationManager::RegisterLevelPrefilter(IUnknown* prefilter, LONG tap) {
  if (!prefilter) return E_FAIL;
  InterfacePtr<IKestrinLevelMeterPrefilter> meter;
  const HRESULT hr = FindLevelMeter(prefilter, meter);
  SetLogLocation(kVisualizationLogSource, __LINE__);
  if (FAILED(hr)) {
    LogMessage(kLogError1, kLogAreaEncoderUI,
               "Audio Level Prefilter interface NOT registered with Audio Visualization Manager(2)");
    return hr;
  }
  if (!IsTap(tap)) {
    LogMessage(kLogError1, kLogAreaEncoderUI,
               "Audio Level Prefilter interface NOT registered with Audio Visualization Manager(1)");
    return S_OK;
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The swap leaves the previous prefilter in meter, which lets go of it at the end of the
    // function, after lock_ is released.
    std::swap(taps_[tap].prefilter, meter);
  }
  LogMessage(kLogDiagnostic1, kLogAreaEncoderUI,
             "Audio Level Prefilter interface registered with Audio Visualization Manager");
  return S_OK;
}

HRESULT AudioVisualizationManager::UnregisterLevelPrefilter(LONG tap) {
  // Declared before the lock guard so that it is destroyed after it: the prefilter is released
  // with lock_ already free.
  InterfacePtr<IKestrinLevelMeterPrefilter> gone;
  std::lock_guard<std::mutex> hold(lock_);
  if (IsTap(tap)) std::swap(gone, taps_[tap].prefilter);
  return S_OK;
}

HRESULT AudioVisualizationManager::ResetDisplays() {
  ResetTaps(kBothTaps);
  return S_OK;
}

// Takes a snapshot of the enabled taps under lock_ and works on that. A disabled tap keeps an
// empty entry, which the loop skips. While running until idle it also checks whether the meters
// have come to rest and then ends the run.
HRESULT AudioVisualizationManager::Tick(IUnknown*) {
  struct TapWork {
    Displays displays;
    InterfacePtr<IKestrinLevelMeterPrefilter> prefilter;
  } work[kTapCount];
  LONG state = kCreated;
  {
    std::lock_guard<std::mutex> hold(lock_);
    state = state_;
    for (LONG tap = 0; tap < kTapCount; ++tap) {
      if (taps_[tap].enabled) work[tap] = {taps_[tap].displays, taps_[tap].prefilter};
    }
  }
  // A tick that comes after a stop from another thread, before the timer
  // stopped on this one, must not light the meters again.
  if (state != kRunning && state != kRunningUntilIdle) return S_OK;
  for (const TapWork& tap : work) {
    if (tap.displays.empty()) continue;
    // While running until idle the prefilter takes no new reading, but the displays are still
    // updated from it so that they can come to rest.
    if (state == kRunning && tap.prefilter.IsSet()) tap.prefilter->Update();
    for (const auto& display : tap.displays) {
      if (tap.prefilter.IsSet()) {
        display->UpdateFromPrefilter(tap.prefilter.Get());
      } else {
        display->SetLevel(kSilentLevel);
      }
    }
  }
  if (state != kRunningUntilIdle) return S_OK;
  // One display that is not idle keeps the timer going. With no displays at all the run ends on
  // this tick.
  for (const auto& display : DisplaysOf(kBothTaps)) {
    if (!display->IsIdle()) return S_OK;
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Start or Stop may have changed the state from another thread since the snapshot; their
    // choice must not be overwritten with kIdle.
    if (state_ != kRunningUntilIdle) return S_OK;
    state_ = kIdle;
  }
  FollowTimer();
  return S_OK;
}
