#pragma once
// The audio visualisation manager: every 100 ms while it runs it has the
// level-meter prefilter of each tap measure (Update) and hands it to the
// tap's level displays (the level actors of the main window's two meter
// groups); a tap without a prefilter shows silence, a disabled tap is left
// alone. Actors find it as "AudioVisualizationManager"; it registers with
// the product as "AudioVisualizationManagerInterface".
//
// Threads: the timer ticks and the actors' calls come on the GUI thread; the
// product also calls Stop, Start, DisableTap and the prefilter bindings on
// its notification thread and its encoding worker. One lock guards the
// state, the display lists and the bindings; the tick holds its own
// reference to a prefilter while it uses it. Whatever touches the displays
// or the timer is done on the GUI thread: asked on another thread it is
// posted there and not waited for (those threads may hold the product's
// job-list lock, which the GUI thread can be waiting for).
#include <functional>
#include <mutex>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/DispatchService.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/TimerService.h"
#include "kestrin/AudioLevels.h"
#include "kestrin/AudioMeterFaces.h"

class AudioVisualizationManager final
    : public AddFaces<AggregatableObject, IKestrinAudioVisualizationManager, ISiteInit, ITimerSink> {
 public:
  enum State : LONG { kCreated = 0, kStopped = 1, kRunning = 2, kRunningUntilIdle = 3, kIdle = 4 };
  static constexpr LONG kTapCount = 2;
  static constexpr ULONG kPeriodMs = 100;

  ~AudioVisualizationManager() override;

  // ISiteInit: tells the product's visualisation sink, registers with the
  // product and makes the timer; E_FAIL when any of it fails.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFloor(float floor) override;
  HRESULT STDMETHODCALLTYPE Start() override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE Toggle() override;
  HRESULT STDMETHODCALLTYPE StopWhenIdle() override;
  HRESULT STDMETHODCALLTYPE ClearClips() override;
  HRESULT STDMETHODCALLTYPE ShowStereoLabels() override;
  HRESULT STDMETHODCALLTYPE SetChannelCount(LONG count) override;
  HRESULT STDMETHODCALLTYPE EnableTap(LONG tap) override;
  HRESULT STDMETHODCALLTYPE DisableTap(LONG tap) override;
  LONG STDMETHODCALLTYPE IsTapEnabled(LONG tap) override;
  HRESULT STDMETHODCALLTYPE AddDisplay(IUnknown* display, LONG tap) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE RegisterLevelPrefilter(IUnknown* prefilter, LONG tap) override;
  HRESULT STDMETHODCALLTYPE UnregisterLevelPrefilter(LONG tap) override;
  HRESULT STDMETHODCALLTYPE ResetDisplays() override;

  // ITimerSink: Tick is the 100 ms update.
  HRESULT STDMETHODCALLTYPE Stopped(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RunEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Started(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Tick(IUnknown*) override;

  LONG CurrentState() const;
  float DisplayFloor() const;
  // Whether the timer runs (GUI thread).
  bool IsTimerRunning() const;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  using Displays = std::vector<InterfacePtr<IKestrinAudioLevelDisplay>>;
  struct Tap {
    Displays displays;
    InterfacePtr<IKestrinLevelMeterPrefilter> prefilter;
    bool enabled = true;
  };
  static bool IsTap(LONG tap) { return tap == 0 || tap == 1; }

  // Runs `work` now on the GUI thread, else posts it there.
  void OnGuiThread(std::function<void()> work);
  // The displays of the taps in the mask (bit 0: tap 0), in tap order.
  Displays DisplaysOf(unsigned taps) const;
  // Reset on those displays, on the GUI thread.
  void ResetTaps(unsigned taps);
  // Starts or stops the timer as the state wants it, on the GUI thread.
  void FollowTimer();
  void UnbindTimer();
  // Every display with its operation, on the GUI thread.
  void ForEachDisplay(std::function<void(IKestrinAudioLevelDisplay*)> operation);

  mutable std::mutex lock_;
  Tap taps_[kTapCount];
  LONG state_ = kCreated;
  float floor_ = kSilentLevel;

  // Set once in SetSite, before other threads call.
  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IDispatchService> dispatch_;
  DWORD guiThread_ = 0;
  // GUI thread only.
  InterfacePtr<ITimerService> timer_;
  InterfacePtr<IUnknown> timerListener_;
};
