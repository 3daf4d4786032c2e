#pragma once
// The demo's stand-in for the encoder's product as the statistics managers
// meet it: one job of the encoder SDK stand-in (two audiences) that it
// selects, encodes and finishes as the encoder's product does, calling the
// statistics window manager (JobSelectionChanged) and the visualisation
// manager (SetStatisticsJob through the window manager, SetEncodingJob,
// Start, Stop) on the GUI thread. It opens window type 7, "StatisticsWindow",
// from the layout file it loaded. Its class id is the encoder product's, so
// that the managers find it; a host configuration names it as the product.
//
// For the audio meters it registers the job's two level-meter prefilters
// with the audio visualisation manager while the selected job encodes, shows
// the gain on the audio gain window's slider, records every SetAudioGain and
// the start and end of each run (in the file KESTRIN_DEMO_LOG names) and
// opens window type 8, "AudioLimiterWindow".
//
// The command-line option "encodeafter" (milliseconds) starts the encode
// that long after the primary layout opened; "meterchannels" (1 or 2) makes
// the job the audio meters demo's, with that many audio channels.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "DemoJob.h"
#include "core/dll/DllLoader.h"
#include "foundation/HandleOwner.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/StatisticsManagerFaces.h"
#include "startup/UIProduct.h"

// What tests and the demo drive the product with.
struct IStatisticsDemoProduct : IUnknown {
  // 3: 0 none, 1 the job, 2 (or more) as if several jobs were selected.
  virtual HRESULT STDMETHODCALLTYPE SelectJobs(LONG count) = 0;
  // 4: encodes the job on a worker, `delayMs` from now; E_FAIL while a run
  // is on its way.
  virtual HRESULT STDMETHODCALLTYPE StartEncoding(ULONG delayMs) = 0;
  virtual HRESULT STDMETHODCALLTYPE StopEncoding() = 0;  // 5
  // 6: replaces the job (not while it encodes).
  virtual HRESULT STDMETHODCALLTYPE SetJob(IUnknown* job) = 0;
  virtual JobRecord* STDMETHODCALLTYPE Job() = 0;  // 7
  // 8: whether a run was asked for and has not finished on the GUI thread.
  virtual BOOL STDMETHODCALLTYPE IsRunPending() = 0;
  // 9: the statistics window's component; E_FAIL before it opened.
  virtual HRESULT STDMETHODCALLTYPE GetStatisticsWindow(IUnknown** window) = 0;
  // 10: the audience whose properties were last asked for; -1 for none.
  virtual LONG STDMETHODCALLTYPE LastAudienceShown() = 0;
  // 11: how often SetAudioGain was called, and the last call's values.
  virtual LONG STDMETHODCALLTYPE AudioGainCalls(LONG* enabled, float* gain) = 0;
};
OSTREL_GUID(IID_IStatisticsDemoProduct, 0x2C7E1F40, 0x8D35, 0x4A62, 0x9B, 0x1E, 0x53, 0x7A, 0x0C, 0x64, 0xD2, 0x19);
OSTREL_INTERFACE_ID(IStatisticsDemoProduct, IID_IStatisticsDemoProduct);

class StatisticsDemoProduct final
    : public AddFaces<UIProduct, IKestrinStatistics, IKestrinManagerHost, IKestrinStatisticsVisualizationSink,
                      IKestrinAudioVisualizationSink, IKestrinAudioGain, IStatisticsDemoProduct> {
 public:
  StatisticsDemoProduct();
  ~StatisticsDemoProduct() override;

  // The product view and the window opener are the statistics face.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // IKestrinWindowOpener
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override;
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) override;
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown* callback) override;
  // IKestrinStatistics
  HRESULT STDMETHODCALLTYPE GetSelectedJobRecord(JobRecord** record) override;
  HRESULT STDMETHODCALLTYPE OpenAudienceProperties(LONG row, IUnknown* parent) override;
  // Both visualisation sinks
  HRESULT STDMETHODCALLTYPE Connect() override { return S_OK; }
  // IKestrinAudioGain: recorded.
  HRESULT STDMETHODCALLTYPE SetAudioGain(LONG enabled, float gain) override;

  // IKestrinManagerHost: the statistics managers' registrations; the
  // deferred notifications are the encoder product's own.
  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override;
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char* name) override;
  HRESULT STDMETHODCALLTYPE NotifyEncodeState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyJobChanged(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyDestinations() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifySelection() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyCaptureInput(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyStatisticsStart() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyStatisticsStop() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyRestartPreviews(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyStopPreviews(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyClearCaptureMenus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyShowCaptureMenus(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyRestartSelectedPreviews() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HandleDeviceRequest(IUnknown*, LONG, LONG) override { return E_NOTIMPL; }

  // IStatisticsDemoProduct
  HRESULT STDMETHODCALLTYPE SelectJobs(LONG count) override;
  HRESULT STDMETHODCALLTYPE StartEncoding(ULONG delayMs) override;
  HRESULT STDMETHODCALLTYPE StopEncoding() override;
  HRESULT STDMETHODCALLTYPE SetJob(IUnknown* job) override;
  JobRecord* STDMETHODCALLTYPE Job() override { return &job_; }
  BOOL STDMETHODCALLTYPE IsRunPending() override { return runPending_; }
  HRESULT STDMETHODCALLTYPE GetStatisticsWindow(IUnknown** window) override;
  LONG STDMETHODCALLTYPE LastAudienceShown() override { return lastAudience_; }
  LONG STDMETHODCALLTYPE AudioGainCalls(LONG* enabled, float* gain) override;

 protected:
  HRESULT ValidateOptions(IKSOPropertyList* options) override;
  HRESULT PostLoadLayout(IKSOPropertyList* options) override;
  HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) override;
  void OnStop() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // Opens the SDK stand-in and makes the demo job, once.
  HRESULT OpenSdk();
  // Runs `work` on the GUI thread, later.
  HRESULT Post(std::function<void()> work);
  // The job's state changed: the window manager is told.
  void ShowSelection();
  void RunStarted();
  void RunEnded(HRESULT result);
  // The meters start and stop of the job: its level meters registered as
  // taps 0 and 1.
  void StartMeters();
  void StopMeters();
  // The gain window follows the selection.
  void ShowGain();
  void JoinWorker();

  DllLoader sdkLoader_;
  InterfacePtr<IKVJobFactory> factory_;
  JobRecord job_;
  LONG selected_ = 0;
  bool runPending_ = false;
  std::thread worker_;
  HandleOwner cancel_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};  // ends a wait before the encode
  std::atomic<bool> workerDone_{true};
  ULONG encodeAfterMs_ = 0;
  ULONG meterChannels_ = 0;
  LONG gainCalls_ = 0;
  LONG gainEnabled_ = 1;
  float gain_ = 0.0f;
  LONG lastAudience_ = -1;
  InterfacePtr<IUnknown> document_;
  InterfacePtr<IUnknown> statisticsWindow_;
  InterfacePtr<IKestrinStatisticsWindowManager> windowManager_;
  InterfacePtr<IKestrinStatisticsVisualizationManager> visualization_;
  InterfacePtr<IUnknown> limiterWindow_;
  InterfacePtr<IKestrinAudioVisualizationManager> audioMeters_;
  InterfacePtr<IKestrinAudioLimiterWindowManager> limiter_;
};
