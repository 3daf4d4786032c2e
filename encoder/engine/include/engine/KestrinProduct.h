#pragma once
// The encoder's product object (kest3290's one component): the job list,
// the encoding queue and its worker, the notification queue and its thread,
// the deferred notifications to the GUI thread, the device registry, the
// registered window managers and the windows it opens by type.
//
// Threads: the GUI thread (every interface call but those said otherwise),
// the worker (runs one encode at a time), the notification thread (turns the
// runs' status records into job texts and window updates) and the shutdown
// thread. Lock order: the job-list mutex is never held while another of the
// product's locks is taken or while the GUI thread is waited for.
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/dll/DllLoader.h"
#include "engine/DeviceClaimRegistry.h"
#include "engine/EngineSeams.h"
#include "engine/JobNames.h"
#include "engine/JobQueue.h"
#include "engine/NotificationQueueFace.h"
#include "engine/ProductCallback.h"
#include "engine/ProductWindows.h"
#include "engine/RegisteredManagers.h"
#include "foundation/HandleOwner.h"
#include "foundation/SignalCounter.h"
#include "foundation/Thread.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"
#include "startup/UIProduct.h"

class CKestrinProduct final
    : public AddFaces<UIProduct, IKestrinManagerHost, IKestrinProduct, IKestrinJobOutputs, IKestrinAudiences,
                      IKestrinAudienceTemplates, IKestrinServerDestinations, IKestrinPreferencesAccess,
                      IKestrinAudioGain, IKestrinStatisticsVisualizationSink, IKestrinStatistics,
                      IKestrinVideoFilters, IKestrinClipInfo, IKestrinAudioVisualizationSink,
                      IKestrinServerTemplates, IKestrinDestinationLookup, IKestrinWindowCycler,
                      IKestrinProductExtra> {
 public:
  CKestrinProduct();
  ~CKestrinProduct() override;

  // The window opener is the first part of most faces: answered by the
  // product face, as is the product view.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // IKestrinWindowOpener (every face that follows it)
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override;
  HRESULT STDMETHODCALLTYPE ShowHelp() override;
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) override;
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown** entries) override;
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown* callback) override;

  // IKestrinProduct: start-up and windows
  HRESULT STDMETHODCALLTYPE StartUp(IUnknown* hostArgument, IUnknown* parent) override;
  HRESULT STDMETHODCALLTYPE ShowPreferences(LONG_PTR argument) override;
  HRESULT STDMETHODCALLTYPE ShowServerDestination(LONG_PTR argument) override;
  HRESULT STDMETHODCALLTYPE ShowAbout(LONG_PTR argument) override;
  HRESULT STDMETHODCALLTYPE LaunchAudioMixer() override;
  HRESULT STDMETHODCALLTYPE ShowAudioLimiter() override;
  HRESULT STDMETHODCALLTYPE ShowSourceProperties() override;
  HRESULT STDMETHODCALLTYPE ShowServerTemplates(LONG_PTR argument) override;
  HRESULT STDMETHODCALLTYPE ShowAudienceTemplates(LONG_PTR argument) override;
  HRESULT STDMETHODCALLTYPE ShowLog() override;
  HRESULT STDMETHODCALLTYPE ShowStatistics() override;
  HRESULT STDMETHODCALLTYPE ToggleToolWindows() override;
  HRESULT STDMETHODCALLTYPE ShowUpgradeNotification() override;
  HRESULT STDMETHODCALLTYPE ReleaseCaptureDevices() override;
  // IKestrinProduct: the queue
  HRESULT STDMETHODCALLTYPE StartEncoding(LONG index) override;
  HRESULT STDMETHODCALLTYPE QueueJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE DequeueJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE StopJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE Reserved26() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InterruptJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE ClearPendingJobs() override;

  // IKestrinJobOutputs, IKestrinStatistics, IKestrinPreferencesAccess
  HRESULT STDMETHODCALLTYPE ShowOutputs() override;
  HRESULT STDMETHODCALLTYPE EditAudience(LONG index, LONG_PTR argument, IUnknown* audiences) override;
  HRESULT STDMETHODCALLTYPE GetSelectedJobRecord(JobRecord** record) override;
  HRESULT STDMETHODCALLTYPE OpenAudienceProperties(LONG row, IUnknown* parent) override;
  HRESULT STDMETHODCALLTYPE ShowPreferencesWindow() override;

  // Both visualisation sinks: nothing to do.
  HRESULT STDMETHODCALLTYPE Connect() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE HasFileDestination(const char* filename) override;
  HRESULT STDMETHODCALLTYPE OpenNextWindow() override;
  HRESULT STDMETHODCALLTYPE Extra3() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Extra4() override { return E_FAIL; }

  // IKestrinManagerHost
  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override;
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char* name) override;
  HRESULT STDMETHODCALLTYPE NotifyEncodeState() override;
  HRESULT STDMETHODCALLTYPE NotifyJobChanged(LONG index) override;
  HRESULT STDMETHODCALLTYPE NotifyDestinations() override;
  HRESULT STDMETHODCALLTYPE NotifySelection() override;
  HRESULT STDMETHODCALLTYPE NotifyCaptureInput(LONG_PTR duration, LONG_PTR video, LONG_PTR audio,
                                               LONG_PTR job) override;
  HRESULT STDMETHODCALLTYPE NotifyStatisticsStart() override;
  HRESULT STDMETHODCALLTYPE NotifyStatisticsStop() override;
  HRESULT STDMETHODCALLTYPE NotifyRestartPreviews(LONG_PTR job) override;
  HRESULT STDMETHODCALLTYPE NotifyStopPreviews(LONG_PTR job) override;
  HRESULT STDMETHODCALLTYPE NotifyClearCaptureMenus() override;
  HRESULT STDMETHODCALLTYPE NotifyShowCaptureMenus(IUnknown* input) override;
  HRESULT STDMETHODCALLTYPE NotifyRestartSelectedPreviews() override;
  HRESULT STDMETHODCALLTYPE HandleDeviceRequest(IUnknown* owner, LONG giveUp, LONG listFlag) override;

  // The engine's own operations, for the job parts and for tests.
  // Appends a job to the job list (attaching its SDK job's event source to
  // the notification queue); its index.
  LONG AddJob(std::unique_ptr<JobRecord> job);
  JobRecord* Job(LONG index);
  LONG JobCount();
  // Every listed job's "name" in list order (empty for none): what new names
  // must not repeat.
  std::vector<std::string> JobNames();
  // The next "Untitled N" name.
  std::string NextUntitledName() { return untitled_.Next(); }
  void SelectJobs(std::vector<LONG> indices);
  // The single selected job, or null.
  JobRecord* SelectedJob();
  // The index of the job being encoded, -1 for none.
  LONG EncodingJobIndex();
  DeviceClaimRegistry& Devices() { return devices_; }
  // The notification queue's sink (status records as a run posts them).
  InterfacePtr<IStatusSink> StatusSink();
  // Returns once every status record posted so far was handled.
  HRESULT FlushNotifications();
  JobQueue& Queue() { return queue_; }
  const ProductWindows& Windows() const { return windows_; }
  // The host context given with the site, with a reference; E_FAIL before.
  HRESULT GetProductContext(IKSOObjectFactory** context);
  // Starts the shutdown thread (the end of closing every job).
  HRESULT StartShutdown();
  void SetSeams(JobViewsSeam* views, JobListSeam* jobList, PrefiltersSeam* prefilters, CaptureSeam* capture);

 protected:
  HRESULT ValidateOptions(IKSOPropertyList* options) override;
  HRESULT PostLoadLayout(IKSOPropertyList* options) override;
  HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) override;
  void OnStop() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // Deferred notifications: `work` runs on the GUI thread; the caller waits
  // for it on the notification's counter, unless it is the GUI thread.
  HRESULT Defer(int notification, std::function<void()> work);
  HRESULT DeferLogged(int notification, std::function<void()> work);
  void OnDeviceRequest(IUnknown* owner, LONG giveUp, LONG listFlag);
  // The statistics managers (ProductStatistics.cpp): the run of the selected
  // job starts and stops, and a selection moves from `left` to `count` jobs
  // (`single` when there is one).
  void StartStatistics();
  void StopStatistics();
  void ShowStatisticsSelection(JobRecord* left, LONG count, JobRecord* single);

  // The threads' routines.
  static DWORD WINAPI WorkerMain(void* cell);
  static DWORD WINAPI NotificationMain(void* product);
  static DWORD WINAPI ShutdownMain(void* product);
  void RunWorker();
  void EncodeHead(JobRecord* job);
  void FinishRun(JobRecord* job, HRESULT result, bool selected);
  void RunNotifications();
  void HandleStatus(const StatusRecord& record);
  void RunShutdown();
  // Stops every thread of the product for good.
  void StopThreads();

  // Opens a dialog type and runs it; a tool type and its manager's window.
  HRESULT ShowDialog(LONG type, LONG_PTR argument);
  HRESULT ShowManager(LONG type, ManagerSlot slot);

  bool OnGuiThread() const { return GetCurrentThreadId() == guiThread_; }
  bool ShuttingDown() const { return shutdownFlag_ != 0; }
  bool ValidIndex(LONG index);
  HRESULT Enqueue(LONG index, bool startRequested);

  const DWORD guiThread_;
  std::vector<std::unique_ptr<JobRecord>> jobs_;
  std::vector<LONG> selection_;
  std::mutex jobsLock_;  // job-list edits and the selection
  UntitledJobNames untitled_;
  JobQueue queue_;       // with the job-list mutex and the job-queue counter
  std::mutex callbackLock_;
  std::mutex pendingLock_;
  std::vector<LONG> pendingJobChanges_;

  std::shared_ptr<CallbackLink> link_ = std::make_shared<CallbackLink>();
  InterfacePtr<INotificationQueue> notifications_;
  DeviceClaimRegistry devices_;
  SignalCounter deviceCounter_;
  std::array<SignalCounter, 12> notificationCounters_;

  LoggedThread worker_;
  HandleOwner workerEnded_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  LoggedThread notificationThread_;
  LoggedThread shutdownThread_;
  volatile LONG shutdownFlag_ = 0;
  volatile LONG tearingDown_ = 0;  // destruction began: deferred waits give up
  LONG secondPassFlag_ = 0;        // notification thread only
  JobRecord* runningJob_ = nullptr;  // the job whose encode runs (job-list mutex)

  RegisteredManagers managers_;
  ProductWindows windows_;

  // SDK binding.
  DllLoader sdkLoader_;
  KSOCreateKVJobFactoryProc sdkEntry_ = nullptr;
  InterfacePtr<IKVJobFactory> jobFactory_;
  InterfacePtr<IUnknown> sdkDeviceObject_;
  InterfacePtr<IUnknown> codecManager_;
  InterfacePtr<IKestrinPreferences> preferences_;
  InterfacePtr<IUnknown> cursorService_;
  bool started_ = false;
  std::string jobFileName_;

  JobViewsSeam defaultViews_;
  JobListSeam defaultJobList_;
  PrefiltersSeam defaultPrefilters_;
  CaptureSeam defaultCapture_;
  JobViewsSeam* views_ = &defaultViews_;
  JobListSeam* jobList_ = &defaultJobList_;
  PrefiltersSeam* prefilters_ = &defaultPrefilters_;
  CaptureSeam* capture_ = &defaultCapture_;
};
