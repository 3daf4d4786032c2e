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
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/dll/DllLoader.h"
#include "core/util/RecursiveMutex.h"
#include "engine/CaptureInputs.h"
#include "engine/DeviceClaimRegistry.h"
#include "engine/EngineSeams.h"
#include "engine/JobNames.h"
#include "engine/JobQueue.h"
#include "engine/JobOutputRules.h"
#include "engine/JobViews.h"
#include "engine/AudioPrefilters.h"
#include "engine/EngineAudienceTemplates.h"
#include "engine/MediaPreviews.h"
#include "engine/OutputMeterSwitch.h"
#include "jobmodel/FilterChainFace.h"
#include "engine/NotificationQueueFace.h"
#include "engine/ProductCallback.h"
#include "engine/ProductWindows.h"
#include "engine/RegisteredManagers.h"
#include "foundation/HandleOwner.h"
#include "foundation/SignalCounter.h"
#include "foundation/Thread.h"
#include "kestrin/CaptureWindowFaces.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"
#include "interfaces/SessionEndFace.h"
#include "startup/UIProduct.h"

class CKestrinProduct final
    : public AddFaces<UIProduct, IKestrinManagerHost, IKestrinProduct, IKestrinJobOutputs, IKestrinAudiences,
                      IKestrinAudienceTemplates, IKestrinServerDestinations, IKestrinPreferencesAccess,
                      IKestrinAudioGain, IKestrinStatisticsVisualizationSink, IKestrinStatistics,
                      IKestrinVideoFilters, IKestrinClipInfo, IKestrinAudioVisualizationSink,
                      IKestrinServerTemplates, IKestrinDestinationLookup, IKestrinWindowCycler,
                      IKestrinProductExtra, IKestrinCaptureSource, ISessionEnd> {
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
  // IKestrinProduct: the job list (JobList.cpp, JobSelection.cpp)
  HRESULT STDMETHODCALLTYPE CloseAllJobs() override;
  LONG STDMETHODCALLTYPE IsSelectedJobEncoding() override;
  HRESULT STDMETHODCALLTYPE CreateDefaultJob(LONG notify) override;
  HRESULT STDMETHODCALLTYPE SelectJobs(const LONG* indices, LONG count, LONG notify) override;
  HRESULT STDMETHODCALLTYPE ShowJobSettings() override;
  HRESULT STDMETHODCALLTYPE RemoveJobs(LONG count, const LONG* indices, LONG askToSave, LONG notify) override;
  HRESULT STDMETHODCALLTYPE DuplicateJob(LONG index) override;
  LONG STDMETHODCALLTYPE GetSelectedJobCount() override;
  HRESULT STDMETHODCALLTYPE GetSelectedJobs(LONG* indices, LONG* count) override;
  HRESULT STDMETHODCALLTYPE GetEncodingJobIndex(LONG* index) override;
  LONG STDMETHODCALLTYPE GetJobState(LONG index) override;
  LONG STDMETHODCALLTYPE GetStartRequested(LONG index) override;
  const char* STDMETHODCALLTYPE GetJobFileName(LONG index) override;
  LONG STDMETHODCALLTYPE IsEncoding() override;
  LONG STDMETHODCALLTYPE IsQueueBusy() override;
  LONG STDMETHODCALLTYPE IsJobSelected(LONG index) override;
  LONG STDMETHODCALLTYPE ReturnsOne() override { return 1; }
  LONG STDMETHODCALLTYPE SelectedJobHasAudiences() override;
  LONG STDMETHODCALLTYPE CountSelectedFileDestinations() override;
  LONG STDMETHODCALLTYPE CountSelectedServerDestinations() override;
  LONG STDMETHODCALLTYPE GetInputCount(LONG index) override;
  HRESULT STDMETHODCALLTYPE GetJobRecord(LONG index, JobRecord** record) override;
  LONG STDMETHODCALLTYPE GetInputMonitor() override { return inputMonitor_; }
  LONG STDMETHODCALLTYPE GetOutputMonitor() override { return outputMonitor_; }
  LONG STDMETHODCALLTYPE RestoreDefaultJob() override;
  LONG STDMETHODCALLTYPE CanEditSelectedJob() override;
  // IKestrinProduct: job files (JobFiles.cpp)
  HRESULT STDMETHODCALLTYPE OpenJobFile(const char* path, LONG* index, LONG notify, const char* name) override;
  HRESULT STDMETHODCALLTYPE SetJobFileName(LONG index, const char* path, LONG notify) override;
  HRESULT STDMETHODCALLTYPE SerializeJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE SaveJobAs(LONG index, const char* path) override;
  LONG STDMETHODCALLTYPE SaveAsDefaultJob() override;
  // IKestrinProduct: destinations (JobDestinations.cpp), inputs
  // (JobInputs.cpp); monitors and previews are built with their parts
  // (ProductPendingOperations.cpp answers E_NOTIMPL until then, as it does
  // for AddInputFileAsJob)
  HRESULT STDMETHODCALLTYPE AddDestinationFile(const char* path, LONG* jobIndex) override;
  HRESULT STDMETHODCALLTYPE EditDestination(LONG index, LONG_PTR callerData) override;
  HRESULT STDMETHODCALLTYPE EditOutput(LONG index) override;
  HRESULT STDMETHODCALLTYPE RemoveDestination(LONG index) override;
  HRESULT STDMETHODCALLTYPE SelectDestination(LONG index) override;
  HRESULT STDMETHODCALLTYPE Reserved35() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddInputFile(const char* path, LONG noFallback) override;
  HRESULT STDMETHODCALLTYPE AddInputFileAsJob(const char* path, LONG index, LONG notify, LONG_PTR unused) override;
  HRESULT STDMETHODCALLTYPE AddCaptureInput(LONG ignored, ITextObject* video, ITextObject* audio,
                                            ITextObject* duration) override;
  HRESULT STDMETHODCALLTYPE AddNullInput(const char* pluginType, LONG notify) override;
  HRESULT STDMETHODCALLTYPE SetCaptureDuration(const char* duration) override;
  HRESULT STDMETHODCALLTYPE Reserved41() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved42() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE RefreshInputPreview(LONG_PTR value) override;
  HRESULT STDMETHODCALLTYPE EditInput(LONG index) override;
  HRESULT STDMETHODCALLTYPE RemoveInput(LONG index, LONG replaceWithNull, LONG notify, LONG* jobIndex) override;
  HRESULT STDMETHODCALLTYPE SelectInput(LONG index) override;
  HRESULT STDMETHODCALLTYPE Reserved47() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMonitoredAudience(LONG index) override;
  HRESULT STDMETHODCALLTYPE SetInputMonitor(LONG on) override;
  HRESULT STDMETHODCALLTYPE SetOutputMonitor(LONG on) override;
  HRESULT STDMETHODCALLTYPE SetAudioMonitor(LONG on) override;
  HRESULT STDMETHODCALLTYPE SetAudioMonitorForPass(LONG on) override;
  HRESULT STDMETHODCALLTYPE ForwardAudioVisualization0() override;
  HRESULT STDMETHODCALLTYPE ForwardAudioVisualization1() override;
  HRESULT STDMETHODCALLTYPE GetInputPreviewRectangle(POINT* position, SIZE* size) override;
  HRESULT STDMETHODCALLTYPE GetOutputPreviewRectangle(POINT* position, SIZE* size) override;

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
  // Null keeps (or brings back) the product's own part.
  void SetSeams(JobViewsSeam* views, JobListSeam* jobList, PrefiltersSeam* prefilters, CaptureSeam* capture);
  // The SDK's job factory and the preferences as start-up takes them.
  void UseServices(IKVJobFactory* factory, IKestrinPreferences* preferences);
  // The audience templates as start-up makes them.
  void UseAudienceTemplates(std::unique_ptr<EngineAudienceTemplates> templates) {
    audienceTemplates_ = std::move(templates);
  }

  // The parts' common ground: the managers, the selection (ascending) and
  // the listed records.
  RegisteredManagers& Managers() { return managers_; }
  // The registered audio visualisation manager, or null (ProductAudioMeters.cpp).
  InterfacePtr<IKestrinAudioVisualizationManager> AudioMeters();
  // Starts or stops the output meters (none without a manager).
  HRESULT SwitchOutputMeters(bool on);
  std::vector<LONG> Selection();
  // The name the device registry knows a capture device by (kind 1 audio,
  // 0 video); the id itself when the lookup gives none.
  std::string CaptureDeviceName(const std::string& id, int kind);
  std::vector<JobRecord*> JobPointers();
  JobViewsSeam& Views() { return *views_; }
  // AddCaptureInput with its texts (the deferred capture input's road).
  // To `target` when one is given (the worker's job, whose start failed),
  // else to the selected jobs.
  HRESULT AddCaptureInputTexts(const std::string& video, const std::string& audio, const std::string& duration,
                               JobRecord* target = nullptr);
  // A capture input that did not start is made again from its settings and
  // takes its place on the job with its prefilters; false (the job keeps it)
  // when the new one cannot be made or set.
  bool RecreateCaptureInput(JobRecord* job, ITypedPropertyBag* input);
  // The source properties window shows the first selected job's first input
  // (none without a selected job).
  void ShowSelectedSource();
  // IKestrinCaptureSource: the Add Capture window's devices, as
  // AddCaptureInput takes them (the source name is not stored).
  HRESULT STDMETHODCALLTYPE AddCaptureSource(ITextObject* sourceName, ITextObject* videoDevice,
                                             ITextObject* audioDevice, ITextObject* liveDuration) override;
  // ISessionEnd: the close's save questions, asked before a log-off when the
  // host says they are wanted; told the end, the close that follows asks
  // nothing.
  HRESULT STDMETHODCALLTYPE QueryEndSession(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE EndSession(BOOL ending) override;
  HRESULT STDMETHODCALLTYPE ChangedSinceAllowed(BOOL* changed) override;
  // The destinations a new job gets: the automatic output of its input file.
  HRESULT AddOutputFileFromInput(JobRecord* job, const std::string& input);
  // The job messages of a VBR audience (needs a server; not with legacy push).
  void ShowAudienceMessages(JobRecord* job);
  // The job's inputs, outputs, output states and selected output to the
  // main window manager.
  void ShowOutputs(JobRecord* job);
  // The picture the job's output will have (cropped, else the input's) and
  // whether its input has video and audio.
  void OutputPictureSize(const JobRecord& job, LONG* width, LONG* height, LONG* video, LONG* audio);
  // Adds {"pluginType" "audioGainPrefilter", "gain", "enabled" true} unless
  // the chain has an audio gain; E_FAIL when it has.
  HRESULT AddDefaultAudioGain(IKVFilterChain* chain, double gain);
  // The statistics visualisation of the selected job's run starts and stops
  // (ProductStatistics.cpp); the job views and the notifications both
  // come here, so that the manager hears each once.
  void StartStatistics();
  void StopStatistics();

  // IKestrinVideoFilters, IKestrinAudioGain (ProductVideoFilters.cpp)
  HRESULT STDMETHODCALLTYPE ReservedFilters8(LONG_PTR, LONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetInputCropping(LONG enabled, LONG left, LONG top, LONG right, LONG bottom) override;
  HRESULT STDMETHODCALLTYPE SetBlackLevel(LONG enabled) override;
  HRESULT STDMETHODCALLTYPE SetDeinterlace(LONG enabled, LONG manual, LONG deinterlace,
                                           LONG inverseTelecine) override;
  HRESULT STDMETHODCALLTYPE SetNoiseReduction(LONG enabled, LONG level) override;
  HRESULT STDMETHODCALLTYPE SetResizeQuality(LONG high) override;
  HRESULT STDMETHODCALLTYPE SetAudioGain(LONG enabled, float gain) override;
  // The selected job's filter settings to the video filters window (and its
  // crop preview); without one that window clears.
  void PublishVideoFilterSettings();

  // IKestrinServerDestinations, IKestrinServerTemplates (ServerDestinations.cpp)
  HRESULT STDMETHODCALLTYPE ShowServerDestinationWindow() override;
  HRESULT STDMETHODCALLTYPE AddStandardServer(ITextObject* name, ITextObject* address, ULONG port,
                                              ITextObject* transport, ITextObject* username, ITextObject* password,
                                              LONG savePassword, ITextObject* path, ITextObject* streamname) override;
  HRESULT STDMETHODCALLTYPE AddAdvancedPushServer(
      ITextObject* name, ITextObject* streamname, ITextObject* path, ITextObject* authType, ITextObject* address,
      ULONG port, ULONG endPort, ITextObject* transport, ITextObject* username, ITextObject* password,
      LONG savePassword, LONG enableTCPReconnect, ULONG TCPReconnectInterval, ULONG metadataResendInterval,
      ULONG statisticsUpdateInterval, ITextObject* listenAddress, LONG allowResends, ULONG fecPercent,
      ULONG fecOffset, ULONG multicastTTL) override;
  HRESULT STDMETHODCALLTYPE AddAdvancedPullServer(ITextObject* name, ITextObject* streamname, ITextObject* path,
                                                  ITextObject* listenAddress, ULONG listenPort, ITextObject* password,
                                                  LONG savePassword, ULONG serverTimeout) override;
  HRESULT STDMETHODCALLTYPE ShowServerTemplateWindow(LONG_PTR owner) override;
  HRESULT STDMETHODCALLTYPE FindServerTemplate(const char* name, IUnknown** found) override;
  HRESULT STDMETHODCALLTYPE AddServerTemplate(const char* name, IUnknown* serverTemplate) override;
  HRESULT STDMETHODCALLTYPE MoveDestination(LONG from, LONG to) override;
  LONG STDMETHODCALLTYPE IsServerTemplateNameInUse(const char* name) override;
  HRESULT STDMETHODCALLTYPE TemplateAdded(const char* name) override;
  HRESULT STDMETHODCALLTYPE TemplateRemoved(LONG position) override;
  HRESULT STDMETHODCALLTYPE TemplateRenamed(const char* name, LONG position) override;
  HRESULT STDMETHODCALLTYPE ListSettingsFiles(IUnknown** lister, const char* folder) override;
  // `name`, or `name (n)` from 2, not used by another destination of the
  // single selected job (the one under edit may keep its own); at most 255
  // characters. E_FAIL unless one job is selected.
  HRESULT UniqueDestinationName(const std::string& name, std::string* unique);

  // IKestrinJobOutputs (ProductJobOutputs.cpp)
  HRESULT STDMETHODCALLTYPE EditTemplate(LONG_PTR value, LONG_PTR owner) override;
  HRESULT STDMETHODCALLTYPE CheckBroadcastAudiences() override;
  HRESULT STDMETHODCALLTYPE JobOutputsChanged(LONG outputWidth, LONG outputHeight, LONG inputWidth,
                                              LONG inputHeight) override;
  HRESULT STDMETHODCALLTYPE JobSettingsChanged() override;
  HRESULT STDMETHODCALLTYPE JobChanged() override;
  HRESULT STDMETHODCALLTYPE JobSettingsChangedAgain() override { return JobSettingsChanged(); }
  HRESULT STDMETHODCALLTYPE JobSettingsChangedOnceMore() override { return JobSettingsChanged(); }
  HRESULT STDMETHODCALLTYPE SetTwoPass(LONG twoPass) override;
  LONG STDMETHODCALLTYPE GetTwoPass() override;
  LONG STDMETHODCALLTYPE HasServerDestination() override;
  HRESULT STDMETHODCALLTYPE ReservedOutputs20(LONG_PTR, LONG_PTR, LONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveOutput(LONG index) override;

  // IKestrinAudiences, IKestrinAudienceTemplates (ProductAudiences.cpp)
  HRESULT STDMETHODCALLTYPE AudienceEdited(LONG index, IUnknown* audience) override;
  HRESULT STDMETHODCALLTYPE AudienceTemplateSaved(IUnknown* audienceTemplate) override;
  HRESULT STDMETHODCALLTYPE AudienceTemplatesChanged(LONG index) override;
  // Opens the audience template window on the template at `index` and
  // runs it; the dialog's answer.
  HRESULT RunAudienceTemplates(LONG index, LONG_PTR argument);
  // The engine's audience templates, made at start-up; null before.
  EngineAudienceTemplates* AudienceTemplates() { return audienceTemplates_.get(); }

  // The selected job's media previews (MediaPreviews.cpp).
  MediaPreviews& Previews() { return previews_; }

  // IKestrinClipInfo (ClipInformation.cpp)
  void STDMETHODCALLTYPE SetTitle(ITextObject* title) override;
  void STDMETHODCALLTYPE SetAuthor(ITextObject* author) override;
  void STDMETHODCALLTYPE SetCopyright(ITextObject* copyright) override;
  void STDMETHODCALLTYPE SetKeywords(ITextObject* keywords) override;
  void STDMETHODCALLTYPE SetDescription(ITextObject* description) override;
  void STDMETHODCALLTYPE SetContentRating(ULONG rating) override;

  // The layout file loads within the call: a load whose layout could not
  // be opened makes a success a failure (E_FAIL).
  HRESULT STDMETHODCALLTYPE HandleMessage(ULONG messageId, ULONG_PTR parameter) override;
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT status, IUnknown* document) override;

 protected:
  HRESULT ValidateOptions(IKSOPropertyList* options) override;
  HRESULT PostLoadLayout(IKSOPropertyList* options) override;
  HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) override;
  void OnStop() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // Deferred work: `work` runs on the GUI thread; the caller waits for it on
  // `done`, unless it is the GUI thread. A notification waits on its own
  // counter, and a failed post is logged under its number.
  HRESULT Defer(SignalCounter& done, std::function<void()> work);
  HRESULT DeferLogged(int notification, std::function<void()> work);
  void OnDeviceRequest(IUnknown* owner, LONG giveUp, LONG listFlag);
  // A selection moves from `left` to `count` jobs (`single` when there is
  // one): the statistics managers hear of it (ProductStatistics.cpp).
  void ShowStatisticsSelection(JobRecord* left, LONG count, JobRecord* single);

  // The threads' routines.
  static DWORD WINAPI WorkerMain(void* cell);
  static DWORD WINAPI NotificationMain(void* product);
  static DWORD WINAPI ShutdownMain(void* product);
  void RunWorker();
  void EncodeHead(JobRecord* job);
  void MarkRunStopped(JobRecord* job);
  void FinishRun(JobRecord* job, HRESULT result, bool selected);
  // The worker has the GUI thread run `change` (the audio prefilters the run
  // adds or takes away) with the job's saved snapshot, and waits for it.
  void ChangeJobForTheRun(JobRecord* job, void (PrefiltersSeam::*change)(JobRecord*));
  void RunNotifications();
  void HandleStatus(const StatusRecord& record);
  void RunShutdown();
  // The worker and the notification thread, started by the first work given
  // (a job listed or queued, a status sink handed out): the managers of a
  // window opened under another product make and drop a product at each
  // look-up for the running one, and two threads started and joined for
  // each such product made opening the encoder's windows there take a
  // minute. Never once the threads were stopped.
  void StartThreads();
  // Stops every thread of the product for good.
  void StopThreads();

  // Opens a dialog type and runs it; a tool type and its manager's window.
  HRESULT ShowDialog(LONG type, LONG_PTR argument);
  HRESULT ShowManager(LONG type, ManagerSlot slot);
  // The upgrade window over the main window, made anew each time.
  HRESULT OpenUpgradeWindow();

  // The job list's helpers (JobList.cpp, JobSelection.cpp, JobFiles.cpp).
  InterfacePtr<IKestrinMainWindowManager> MainManager();
  // The main window's part of the session's end (null when it has none).
  InterfacePtr<ISessionEnd> MainSessionEnd();
  // The main window's job display over the whole list (empty when none).
  void ShowWholeJobList();
  // Whether a job is queued, encoding or still held by the worker.
  bool AnyJobBusy(const std::vector<JobRecord*>& jobs);
  // Asks about each changed job and saves those the user wants saved;
  // E_FAIL when the user cancels or a save fails.
  HRESULT AskAndSaveChanged(const std::vector<JobRecord*>& jobs, bool several);
  HRESULT SaveBeforeClosing(JobRecord* job);
  // Writes the job to `path`; named after it (its file and, with `rename`,
  // its name) only once written. A failure is logged and told the user.
  HRESULT WriteJob(JobRecord& job, const std::string& path, bool rename);
  // The job file loaded into a new SDK job, its filter chains checked.
  HRESULT LoadJobObject(const char* path, const char* jobName, InterfacePtr<IKVJob>& job);
  // The job messages of a loaded job's input, destinations and audiences.
  void ShowLoadMessages(JobRecord* job);
  // The job's index; -1 when it is not listed.
  LONG IndexOf(JobRecord* job);
  // The notification queue stops listening to the job's runs.
  void DetachEvents(JobRecord* job);
  // A copy of the single selected job for a dropped input file: untitled,
  // its last file destination renamed after the input, the others gone.
  HRESULT CloneSelectedJobForInput(const char* path, LONG* index);
  // The capture devices of the single selected job as the selection changes.
  void HandBackCaptureDevices(JobRecord* job);
  // An awake capture input gives its devices back and their names are let go.
  void GiveBackCaptureDevices(ITypedPropertyBag* input);
  // The job's capture input, given back, takes its devices and names again.
  void ReclaimCaptureDevices(JobRecord* job, ITypedPropertyBag* input);
  void WakeCaptureInput(JobRecord* job);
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
  SignalCounter runChangeCounter_;  // the run's own change of its job, on the GUI thread

  std::mutex threadsLock_;  // the starts and the stop of the two threads
  bool threadsStopped_ = false;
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
  // The log receiver handed the product when the layout opened: it holds the
  // product until it stops receiving, which the product's stop asks of it
  // also when no shutdown ran (a layout without the encoder's windows).
  InterfacePtr<IKestrinLogReceiver> logReceiver_;
  InterfacePtr<IUnknown> cursorService_;
  bool started_ = false;
  bool loadFailed_ = false;  // the layout load of the message being handled
  std::string jobFileName_;

  // The job parts' helpers (JobInputs.cpp, JobDestinations.cpp).
  HRESULT NewBag(InterfacePtr<ITypedPropertyBag>* bag);
  HRESULT NewInput(ITypedPropertyBag* settings, InterfacePtr<IKVFilterChain>* input);
  HRESULT NewFileDestination(const std::string& path, InterfacePtr<ITypedPropertyBag>* destination);
  // The job's input list becomes the input (none empties it).
  void SetJobInput(JobRecord* job, ITypedPropertyBag* input);
  void AppendOutput(JobRecord* job, ITypedPropertyBag* destination);
  // The selected indices as GetSelectedJobs gives them: the first selected last.
  std::vector<LONG> SelectedJobsLastFirst();
  HRESULT AddNullInputTo(LONG index, const char* pluginType, LONG notify);
  // The output window manager's input size for the job (reset first when asked).
  void TellOutputInputSize(JobRecord* job, HRESULT* result, bool reset);
  // The output path the preferences give an input file; false without one.
  bool AutomaticOutputPath(const std::string& input, std::string* output);
  // S_OK with the chosen file, S_FALSE when the user cancelled.
  HRESULT AskSaveFile(const char* title, const char* filter, const std::string& folder, const std::string& file,
                      std::string* chosen);
  InterfacePtr<ITypedPropertyBag> FirstSelectedClip(LONG* index);
  void SetClipText(const char* key, const char* logFormat, ITextObject* value);
  LONG editedDestination_ = -1;  // the destination the save dialog or the server window edits

  // The job parts' helpers (ProductVideoFilters.cpp, ServerDestinations.cpp,
  // ProductJobOutputs.cpp).
  // The single selected job, its index and its input's chain; E_FAIL
  // without one (logged when it has no input), E_INVALIDARG without an SDK job.
  HRESULT SelectedJobChain(JobRecord** job, LONG* index, InterfacePtr<IKVFilterChain>* chain);
  // Replaces the video prefilter of `name` by a record of `type` that `fill`
  // completes (none when `wanted` is false), in its place; a running job's
  // chain is left alone. Readiness (with `readiness`) and the output
  // preview follow in any case.
  HRESULT ReplaceVideoPrefilter(const char* name, const char* type, int place, bool wanted,
                                const std::function<HRESULT(ITypedPropertyBag*)>& fill, bool readiness);
  // A server destination made from the keys `write` puts into a new bag:
  // the refreshes after it and the output window's display text.
  HRESULT AddServerDestination(const std::string& name, const std::string& display,
                               const std::function<HRESULT(ITypedPropertyBag*)>& write, bool refreshAlways);
  // The server destination window edits the selected job's destination.
  HRESULT EditServerDestination(IKVMediaProfile* profile, LONG index, LONG_PTR callerData);
  // The first selected job's readiness with view updates, then the previews.
  void RefreshFirstSelectedJob(bool onlyWhenSingle);

  std::unique_ptr<EngineAudienceTemplates> audienceTemplates_;
  MediaPreviews previews_{*this};

  JobViews jobViews_{*this};
  OutputMeterSwitch defaultJobList_{*this};
  AudioPrefilters defaultPrefilters_{*this};
  CaptureInputs defaultCapture_{*this};
  JobViewsSeam* views_ = &jobViews_;
  JobListSeam* jobList_ = &defaultJobList_;
  PrefiltersSeam* prefilters_ = &defaultPrefilters_;
  CaptureSeam* capture_ = &defaultCapture_;

  // The job list's own state (JobList.cpp, JobSelection.cpp, JobFiles.cpp).
  // Creating, opening and removing jobs hold the job-creation mutex for
  // their whole run; it is re-entrant, as CreateDefaultJob opens a file.
  RecursiveMutex jobCreation_;
  // The job the worker has taken, until its run is wholly finished: its
  // record must stay (job-list mutex).
  JobRecord* workerJob_ = nullptr;
  LONG inputMonitor_ = 1;
  LONG outputMonitor_ = 1;
  bool closing_ = false;
  // The host told the session's end: its close asks none, and its stop
  // writes the preferences. An answer to the session's query is not kept
  // here: the host keeps it for its own end only.
  bool sessionEnding_ = false;
  // The session's end is asked: a failed save is told once the system has
  // its answer.
  bool askingSessionEnd_ = false;
  // The jobs as they stood when the session's end was last let through.
  std::vector<std::pair<JobRecord*, InterfacePtr<IUnknown>>> allowedJobs_;
};
