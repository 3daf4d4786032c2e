#pragma once
// The statistics visualisation manager: while a job encodes it has each
// audience's video and audio stream fill the job's statistics list once a
// second ("current" and "lifetime" figures) and tells its listeners (the
// statistics window manager). Its timer only posts the work to the GUI
// thread through the product's PostCallback; the work itself, and every
// other call, runs on the GUI thread.
//
// Modes: 0 at creation, 2 while encoding (Start), 1 after encoding (Stop).
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/TimerService.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/StreamStatisticsFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/StatisticsManagerFaces.h"

class StatisticsVisualizationManager final
    : public AddFaces<AggregatableObject, IKestrinStatisticsVisualizationManager, ISiteInit,
                      IKestrinStatisticsListeners> {
 public:
  enum Mode : LONG { kCreated = 0, kStopped = 1, kEncoding = 2 };
  static constexpr ULONG kIntervalMs = 1000;

  ~StatisticsVisualizationManager() override;

  // ISiteInit: binds the product (registering under
  // "StatisticsVisualizationManagerInterface") and the timer; E_FAIL when
  // any of it fails.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  HRESULT STDMETHODCALLTYPE SetStatisticsJob(JobRecord* job) override;
  // E_FAIL in mode 2, or without an encoding or a statistics job.
  HRESULT STDMETHODCALLTYPE Start() override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE ResetListeners() override;
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override;
  // Also lets go of the timer.
  HRESULT STDMETHODCALLTYPE RemoveListeners(LONG_PTR ignored) override;
  HRESULT STDMETHODCALLTYPE SetEncodingJob(IUnknown* job) override;
  HRESULT STDMETHODCALLTYPE ReleaseEncodingJob() override;
  HRESULT STDMETHODCALLTYPE Tick() override;
  HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return S_OK; }

  // A timer tick: posts Tick to the GUI thread through the product.
  HRESULT OnTimer();

  Mode CurrentMode() const { return mode_; }
  size_t SourceCount() const { return sources_.size(); }
  // Whether the audience's pair has a video / an audio source.
  bool HasVideoSource(size_t index) const { return index < sources_.size() && sources_[index].video.IsSet(); }
  bool HasAudioSource(size_t index) const { return index < sources_.size() && sources_[index].audio.IsSet(); }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  struct StatisticsSourcePair {
    InterfacePtr<IKestrinStreamStatistics> video;
    InterfacePtr<IKestrinStreamStatistics> audio;
  };

  HRESULT BuildSources();
  HRESULT Update(LONG type, bool forced);
  void UnbindTimer();

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKVJobFactory> bagFactory_;  // what the product view's slot 3 gives
  InterfacePtr<IKVJob> encodingJob_;
  JobRecord* statisticsJob_ = nullptr;
  InterfacePtr<ITimerService> timer_;
  InterfacePtr<ITimerSink> timerSink_;
  Mode mode_ = kCreated;
  std::vector<InterfacePtr<IKestrinStatisticsListener>> listeners_;
  std::vector<StatisticsSourcePair> sources_;
};
