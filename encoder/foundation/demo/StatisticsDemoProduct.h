#pragma once
// The demo's stand-in for the encoder's product as the statistics managers
// meet it: one job of the encoder SDK stand-in (two audiences) that it
// selects, encodes and finishes as the encoder's product does, calling the
// statistics window manager (JobSelectionChanged) and the visualisation
// manager (SetStatisticsJob through the window manager, SetEncodingJob,
// Start, Stop) on the GUI thread. It opens window types 7, "StatisticsWindow",
// 6, "Log Window", and 4, "preferences", from the layout file it loaded,
// keeps the log and preferences managers that register with it and counts
// the help asked for. Its class id is the encoder product's, so that the
// managers find it; a host configuration names it as the product.
//
// For the audio meters it registers the job's two level-meter prefilters
// with the audio visualisation manager while the selected job encodes, shows
// the gain on the audio gain window's slider, records every SetAudioGain and
// the start and end of each run (in the file KESTRIN_DEMO_LOG names) and
// opens window type 8, "AudioLimiterWindow".
//
// Its primary window stands for the encoder's main window: once that closes,
// so do the windows it opened, and it opens no more.
//
// The command-line option "encodeafter" (milliseconds) starts the encode
// that long after the primary layout opened; "openwindow" (a window type)
// opens that window after it, the preferences and the log viewer shown
// through their managers; "logticks" logs as the demo's log ticker does
// from then on; "meterchannels" (1 or 2) makes the job the audio meters
// demo's, with that many audio channels.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "DemoJob.h"
#include "core/dll/DllLoader.h"
#include "foundation/HandleOwner.h"
#include <map>

#include "kestrin/AudioMeterFaces.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/StatisticsManagerFaces.h"
#include "startup/UIProduct.h"
#include "kestrin/RegistrationOnlyManagerHost.h"
#include "WindowCloseWatch.h"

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
  // 11: the window of a type it opened; E_FAIL before it opened.
  virtual HRESULT STDMETHODCALLTYPE GetOpenedWindow(LONG type, IUnknown** window) = 0;
  virtual LONG STDMETHODCALLTYPE HelpRequests() = 0;  // 12
  // 13: the registered manager of a name; E_FAIL when none is.
  virtual HRESULT STDMETHODCALLTYPE GetManager(const char* name, IUnknown** manager) = 0;
  // 14: how often SetAudioGain was called, and the last call's values.
  virtual LONG STDMETHODCALLTYPE AudioGainCalls(LONG* enabled, float* gain) = 0;
};
OSTREL_GUID(IID_IStatisticsDemoProduct, 0x2C7E1F40, 0x8D35, 0x4A62, 0x9B, 0x1E, 0x53, 0x7A, 0x0C, 0x64, 0xD2, 0x19);
OSTREL_INTERFACE_ID(IStatisticsDemoProduct, IID_IStatisticsDemoProduct);

class StatisticsDemoProduct final
    : public AddFaces<UIProduct, IKestrinStatistics, RegistrationOnlyManagerHost, IKestrinStatisticsVisualizationSink,
                      IKestrinAudioVisualizationSink, IKestrinAudioGain, IKestrinPreferencesAccess,
                      IStatisticsDemoProduct> {
 public:
  StatisticsDemoProduct();
  ~StatisticsDemoProduct() override;

  // The product view and the window opener are the statistics face.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // IKestrinWindowOpener
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override;
  HRESULT STDMETHODCALLTYPE ShowHelp() override {
    ++helpRequests_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) override;
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown* callback) override;
  // IKestrinStatistics
  HRESULT STDMETHODCALLTYPE GetSelectedJobRecord(JobRecord** record) override;
  HRESULT STDMETHODCALLTYPE OpenAudienceProperties(LONG row, IUnknown* parent) override;
  // Both visualisation sinks
  HRESULT STDMETHODCALLTYPE Connect() override { return S_OK; }
  // IKestrinPreferencesAccess: window type 4, then the manager shows it.
  HRESULT STDMETHODCALLTYPE ShowPreferencesWindow() override;
  // IKestrinAudioGain: recorded.
  HRESULT STDMETHODCALLTYPE SetAudioGain(LONG enabled, float gain) override;

  // IKestrinManagerHost: the statistics managers' registrations; the
  // deferred notifications are the encoder product's own.
  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override;
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char* name) override;

  // IStatisticsDemoProduct
  HRESULT STDMETHODCALLTYPE SelectJobs(LONG count) override;
  HRESULT STDMETHODCALLTYPE StartEncoding(ULONG delayMs) override;
  HRESULT STDMETHODCALLTYPE StopEncoding() override;
  HRESULT STDMETHODCALLTYPE SetJob(IUnknown* job) override;
  JobRecord* STDMETHODCALLTYPE Job() override { return &job_; }
  BOOL STDMETHODCALLTYPE IsRunPending() override { return runPending_; }
  HRESULT STDMETHODCALLTYPE GetStatisticsWindow(IUnknown** window) override;
  LONG STDMETHODCALLTYPE LastAudienceShown() override { return lastAudience_; }
  HRESULT STDMETHODCALLTYPE GetOpenedWindow(LONG type, IUnknown** window) override;
  LONG STDMETHODCALLTYPE HelpRequests() override { return helpRequests_; }
  HRESULT STDMETHODCALLTYPE GetManager(const char* name, IUnknown** manager) override;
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
  // Opens the log viewer and has its manager show it.
  void ShowLogViewer();
  // As the encoder's product does when it opens its first layout: the
  // shared log receiver takes the log system's messages, flushed through
  // this product. The demos load this plug-in before stag3290, which offers
  // the receiver, so the library could not start it when it was loaded.
  void StartReceiver();
  // The primary window closes: the windows opened besides close with it.
  void CloseOpenedWindows();

  DllLoader sdkLoader_;
  InterfacePtr<IKVJobFactory> factory_;
  JobRecord job_;
  LONG selected_ = 0;
  bool runPending_ = false;
  std::thread worker_;
  HandleOwner cancel_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};  // ends a wait before the encode
  std::atomic<bool> workerDone_{true};
  ULONG encodeAfterMs_ = 0;
  LONG openWindow_ = -1;
  bool logTicks_ = false;
  UINT_PTR ticker_ = 0;
  ULONG meterChannels_ = 0;
  LONG gainCalls_ = 0;
  LONG gainEnabled_ = 1;
  float gain_ = 0.0f;
  LONG lastAudience_ = -1;
  InterfacePtr<IUnknown> document_;
  std::map<LONG, InterfacePtr<IUnknown>> windows_;  // by type
  InterfacePtr<WindowCloseWatch> primaryWatch_;
  bool ending_ = false;  // the primary window has closed
  std::map<std::string, InterfacePtr<IUnknown>> managers_;  // the log and preferences managers
  LONG helpRequests_ = 0;
  InterfacePtr<IKestrinLogReceiver> receiver_;
  InterfacePtr<IKestrinStatisticsWindowManager> windowManager_;
  InterfacePtr<IKestrinStatisticsVisualizationManager> visualization_;
  InterfacePtr<IKestrinAudioVisualizationManager> audioMeters_;
  InterfacePtr<IKestrinAudioLimiterWindowManager> limiter_;
};
