#pragma once
// The faces of the encoder's product object (kest3290), as the window
// managers hold them. Most follow IKestrinWindowOpener; the operations of
// each face are listed in slot order. The operations of the audience,
// server, prefilter and clip faces follow when the engine grows them.
#include <windows.h>

#include "interfaces/TextObject.h"
#include "kestrin/JobRecord.h"
#include "kestrin/WindowOpenerFace.h"

OSTREL_GUID(CLSID_KestrinProduct, 0xFFB48152, 0xF316, 0x11D4, 0x93, 0x44, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

// The windows OpenWindow opens, by type.
enum KestrinWindowType : LONG {
  kWindowAudienceSettings = 0,
  kWindowAudienceTemplateSettings = 1,
  kWindowServerDestination = 2,
  kWindowServerTemplate = 3,
  kWindowPreferences = 4,
  kWindowAbout = 5,
  kWindowLog = 6,
  kWindowStatistics = 7,
  kWindowAudioLimiter = 8,
  kWindowJobSettings = 9,
  kWindowInputs = 10,
  kWindowOutputs = 11,
  kWindowSourceProperties = 12,
  kWindowTypeCount = 13,
};

struct IKestrinProduct : IKestrinWindowOpener {
  // 8: once, after the primary layout; later calls and a call without
  // parent return 0.
  virtual HRESULT STDMETHODCALLTYPE StartUp(IUnknown* hostArgument, IUnknown* parent) = 0;
  // 9-11: open the dialog and run it with the argument; its result.
  virtual HRESULT STDMETHODCALLTYPE ShowPreferences(LONG_PTR argument) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowServerDestination(LONG_PTR argument) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowAbout(LONG_PTR argument) = 0;
  virtual HRESULT STDMETHODCALLTYPE LaunchAudioMixer() = 0;        // 12
  virtual HRESULT STDMETHODCALLTYPE ShowAudioLimiter() = 0;        // 13
  virtual HRESULT STDMETHODCALLTYPE ShowSourceProperties() = 0;    // 14
  virtual HRESULT STDMETHODCALLTYPE ShowServerTemplates(LONG_PTR argument) = 0;    // 15
  virtual HRESULT STDMETHODCALLTYPE ShowAudienceTemplates(LONG_PTR argument) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE ShowLog() = 0;                 // 17
  virtual HRESULT STDMETHODCALLTYPE ShowStatistics() = 0;          // 18
  virtual HRESULT STDMETHODCALLTYPE ToggleToolWindows() = 0;       // 19
  virtual HRESULT STDMETHODCALLTYPE ShowUpgradeNotification() = 0; // 20
  // 21: lets go of every capture device not held for a run.
  virtual HRESULT STDMETHODCALLTYPE ReleaseCaptureDevices() = 0;
  // 22-25, 27, 28: the queue, by index in the job list. An index at or past
  // the end gives E_FAIL and changes nothing.
  virtual HRESULT STDMETHODCALLTYPE StartEncoding(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueueJob(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE DequeueJob(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE StopJob(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;  // E_NOTIMPL
  virtual HRESULT STDMETHODCALLTYPE InterruptJob(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearPendingJobs() = 0;

  // 29: offers to save every changed job, then shuts the engine's windows
  // and devices down and starts the shutdown thread; E_FAIL when cancelled.
  virtual HRESULT STDMETHODCALLTYPE CloseAllJobs() = 0;
  // 30-35: the selected job's destinations.
  virtual HRESULT STDMETHODCALLTYPE AddDestinationFile(const char* path, LONG* jobIndex) = 0;
  virtual HRESULT STDMETHODCALLTYPE EditDestination(LONG index, LONG_PTR callerData) = 0;
  virtual HRESULT STDMETHODCALLTYPE EditOutput(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveDestination(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectDestination(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved35() = 0;  // E_NOTIMPL
  // 36-46: inputs. AddInputFileAsJob's last value is not read.
  virtual HRESULT STDMETHODCALLTYPE AddInputFile(const char* path, LONG noFallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddInputFileAsJob(const char* path, LONG index, LONG notify, LONG_PTR unused) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddCaptureInput(LONG ignored, ITextObject* video, ITextObject* audio,
                                                    ITextObject* duration) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddNullInput(const char* pluginType, LONG notify) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCaptureDuration(const char* duration) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved41() = 0;  // E_FAIL
  virtual HRESULT STDMETHODCALLTYPE Reserved42() = 0;  // E_FAIL
  virtual HRESULT STDMETHODCALLTYPE RefreshInputPreview(LONG_PTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE EditInput(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveInput(LONG index, LONG replaceWithNull, LONG notify, LONG* jobIndex) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectInput(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved47() = 0;  // does nothing
  // 48-: the job list. Indexes are positions in it; queries answer 0 (or
  // the empty text) for an index out of range, operations E_FAIL.
  virtual LONG STDMETHODCALLTYPE IsSelectedJobEncoding() = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDefaultJob(LONG notify) = 0;
  // `name` (or null) replaces the name the path gives.
  virtual HRESULT STDMETHODCALLTYPE OpenJobFile(const char* path, LONG* index, LONG notify, const char* name) = 0;
  // The selection becomes the indexes, sorted; its result carries no meaning.
  virtual HRESULT STDMETHODCALLTYPE SelectJobs(const LONG* indices, LONG count, LONG notify) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowJobSettings() = 0;
  // E_FAIL, nothing removed, when the user cancels a save or a listed job
  // is queued or encoding.
  virtual HRESULT STDMETHODCALLTYPE RemoveJobs(LONG count, const LONG* indices, LONG askToSave, LONG notify) = 0;
  virtual HRESULT STDMETHODCALLTYPE DuplicateJob(LONG index) = 0;
  virtual LONG STDMETHODCALLTYPE GetSelectedJobCount() = 0;
  // Writes at most *count of the selected indexes, the first selected job
  // last; *count becomes the number written.
  virtual HRESULT STDMETHODCALLTYPE GetSelectedJobs(LONG* indices, LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEncodingJobIndex(LONG* index) = 0;
  virtual LONG STDMETHODCALLTYPE GetJobState(LONG index) = 0;
  virtual LONG STDMETHODCALLTYPE GetStartRequested(LONG index) = 0;
  // Valid until the job's file name changes or the job leaves the list.
  virtual const char* STDMETHODCALLTYPE GetJobFileName(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetJobFileName(LONG index, const char* path, LONG notify) = 0;
  virtual HRESULT STDMETHODCALLTYPE SerializeJob(LONG index) = 0;
  virtual LONG STDMETHODCALLTYPE IsEncoding() = 0;
  virtual LONG STDMETHODCALLTYPE IsQueueBusy() = 0;
  virtual LONG STDMETHODCALLTYPE IsJobSelected(LONG index) = 0;
  virtual LONG STDMETHODCALLTYPE ReturnsOne() = 0;  // 1
  virtual LONG STDMETHODCALLTYPE SelectedJobHasAudiences() = 0;
  virtual LONG STDMETHODCALLTYPE CountSelectedFileDestinations() = 0;
  virtual LONG STDMETHODCALLTYPE CountSelectedServerDestinations() = 0;
  virtual LONG STDMETHODCALLTYPE GetInputCount(LONG index) = 0;
  // The record itself, not reference counted: valid while the job is listed.
  virtual HRESULT STDMETHODCALLTYPE GetJobRecord(LONG index, JobRecord** record) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMonitoredAudience(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetInputMonitor(LONG on) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOutputMonitor(LONG on) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAudioMonitor(LONG on) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAudioMonitorForPass(LONG on) = 0;
  // The audio visualisation manager's operation 14 with 0 and with 1.
  virtual HRESULT STDMETHODCALLTYPE ForwardAudioVisualization0() = 0;
  virtual HRESULT STDMETHODCALLTYPE ForwardAudioVisualization1() = 0;
  virtual LONG STDMETHODCALLTYPE GetInputMonitor() = 0;
  virtual LONG STDMETHODCALLTYPE GetOutputMonitor() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetInputPreviewRectangle(POINT* position, SIZE* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOutputPreviewRectangle(POINT* position, SIZE* size) = 0;
  // 1 on success, else 0.
  virtual LONG STDMETHODCALLTYPE SaveAsDefaultJob() = 0;
  virtual LONG STDMETHODCALLTYPE RestoreDefaultJob() = 0;
  virtual LONG STDMETHODCALLTYPE CanEditSelectedJob() = 0;
  // Saves the job to `path`, which becomes its file and names it once the
  // file is written; a failure leaves the job's name and file as they were.
  virtual HRESULT STDMETHODCALLTYPE SaveJobAs(LONG index, const char* path) = 0;
};

// Shows the job's outputs and edits its audiences; the output window's
// changes to the first selected job come back through it.
struct IKestrinJobOutputs : IKestrinWindowOpener {
  virtual HRESULT STDMETHODCALLTYPE ShowOutputs() = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE EditAudience(LONG index, LONG_PTR argument, IUnknown* audiences) = 0;  // 9
  // 10: opens the audience template window with the value, and hands the
  // owner value to that window.
  virtual HRESULT STDMETHODCALLTYPE EditTemplate(LONG_PTR value, LONG_PTR owner) = 0;
  // 11: the VBR and broadcast messages of the first selected job, its file
  // extensions, readiness, previews and views.
  virtual HRESULT STDMETHODCALLTYPE CheckBroadcastAudiences() = 0;
  virtual HRESULT STDMETHODCALLTYPE JobOutputsChanged(LONG outputWidth, LONG outputHeight, LONG inputWidth,
                                                      LONG inputHeight) = 0;  // 12
  // 13, 15, 16: readiness and previews of the first selected job; 14 the
  // same for the single selected job only.
  virtual HRESULT STDMETHODCALLTYPE JobSettingsChanged() = 0;
  virtual HRESULT STDMETHODCALLTYPE JobChanged() = 0;
  virtual HRESULT STDMETHODCALLTYPE JobSettingsChangedAgain() = 0;
  virtual HRESULT STDMETHODCALLTYPE JobSettingsChangedOnceMore() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTwoPass(LONG twoPass) = 0;  // 17
  virtual LONG STDMETHODCALLTYPE GetTwoPass() = 0;                // 18
  // 19: 1 when the first selected job has a server destination.
  virtual LONG STDMETHODCALLTYPE HasServerDestination() = 0;
  virtual HRESULT STDMETHODCALLTYPE ReservedOutputs20(LONG_PTR, LONG_PTR, LONG_PTR) = 0;  // 0
  // 21-23: IKestrinProduct's AddDestinationFile, ShowServerDestinationWindow
  // of IKestrinServerDestinations, and RemoveDestination with a log line.
  virtual HRESULT STDMETHODCALLTYPE AddDestinationFile(const char* path, LONG* jobIndex) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowServerDestinationWindow() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveOutput(LONG index) = 0;
};

// The product as its view: IKestrinProduct's table under a second id. The
// statistics managers keep its job factory (slot 3), which makes the bags of
// the statistics list, and post their timer's work through slot 7.
struct IKestrinProductView : IKestrinProduct {};

struct IKestrinStatistics : IKestrinWindowOpener {
  // 8: E_FAIL unless exactly one job is selected.
  virtual HRESULT STDMETHODCALLTYPE GetSelectedJobRecord(JobRecord** record) = 0;
  // 9: the properties of the selected job's audience `row`, in a window
  // owned by `parent`.
  virtual HRESULT STDMETHODCALLTYPE OpenAudienceProperties(LONG row, IUnknown* parent) = 0;
};

struct IKestrinPreferencesAccess : IKestrinWindowOpener {
  virtual HRESULT STDMETHODCALLTYPE ShowPreferencesWindow() = 0;  // 8
};

// The audience window's edits come back through it.
struct IKestrinAudiences : IKestrinWindowOpener {
  // 8: the output window manager gets the audience for that index.
  virtual HRESULT STDMETHODCALLTYPE AudienceEdited(LONG index, IUnknown* audience) = 0;
  // 9: the audience template lists reload.
  virtual HRESULT STDMETHODCALLTYPE AudienceTemplateSaved(IUnknown* audienceTemplate) = 0;
};
struct IKestrinAudienceTemplates : IKestrinWindowOpener {
  // 8: the output window's template list reloads and selects the row.
  virtual HRESULT STDMETHODCALLTYPE AudienceTemplatesChanged(LONG index) = 0;
};

// The server destination window adds the selected job's servers through it
// (a job is made when none is selected); texts are read as 8-bit strings.
struct IKestrinServerDestinations : IKestrinWindowOpener {
  // 8: the server destination window, shown for a new destination.
  virtual HRESULT STDMETHODCALLTYPE ShowServerDestinationWindow() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddStandardServer(ITextObject* name, ITextObject* address, ULONG port,
                                                      ITextObject* transport, ITextObject* username,
                                                      ITextObject* password, LONG savePassword, ITextObject* path,
                                                      ITextObject* streamname) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE AddAdvancedPushServer(
      ITextObject* name, ITextObject* streamname, ITextObject* path, ITextObject* authType, ITextObject* address,
      ULONG port, ULONG endPort, ITextObject* transport, ITextObject* username, ITextObject* password,
      LONG savePassword, LONG enableTCPReconnect, ULONG TCPReconnectInterval, ULONG metadataResendInterval,
      ULONG statisticsUpdateInterval, ITextObject* listenAddress, LONG allowResends, ULONG fecPercent,
      ULONG fecOffset, ULONG multicastTTL) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE AddAdvancedPullServer(ITextObject* name, ITextObject* streamname,
                                                          ITextObject* path, ITextObject* listenAddress,
                                                          ULONG listenPort, ITextObject* password,
                                                          LONG savePassword, ULONG serverTimeout) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE ShowServerTemplateWindow(LONG_PTR owner) = 0;  // 12
  // 13, 14, 16: the server template window manager's template lookups.
  virtual HRESULT STDMETHODCALLTYPE FindServerTemplate(const char* name, IUnknown** found) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddServerTemplate(const char* name, IUnknown* serverTemplate) = 0;
  // 15: E_FAIL, nothing moved, for a place outside the outputs.
  virtual HRESULT STDMETHODCALLTYPE MoveDestination(LONG from, LONG to) = 0;
  virtual LONG STDMETHODCALLTYPE IsServerTemplateNameInUse(const char* name) = 0;  // 16
  // 17, 18: IKestrinProduct's.
  virtual HRESULT STDMETHODCALLTYPE RemoveDestination(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectDestination(LONG index) = 0;
};

struct IKestrinAudioGain : IKestrinWindowOpener {
  // 8: the selected job's limiter; a running job takes new values only.
  virtual HRESULT STDMETHODCALLTYPE SetAudioGain(LONG enabled, float gain) = 0;
};

// The selected job's video prefilters (left alone while it runs); E_FAIL
// without a selected job, else the first failing step's result.
struct IKestrinVideoFilters : IKestrinWindowOpener {
  virtual HRESULT STDMETHODCALLTYPE ReservedFilters8(LONG_PTR, LONG_PTR) = 0;  // 0
  virtual HRESULT STDMETHODCALLTYPE SetInputCropping(LONG enabled, LONG left, LONG top, LONG right,
                                                     LONG bottom) = 0;                                    // 9
  virtual HRESULT STDMETHODCALLTYPE SetBlackLevel(LONG enabled) = 0;                                     // 10
  virtual HRESULT STDMETHODCALLTYPE SetDeinterlace(LONG enabled, LONG manual, LONG deinterlace,
                                                   LONG inverseTelecine) = 0;                              // 11
  virtual HRESULT STDMETHODCALLTYPE SetNoiseReduction(LONG enabled, LONG level) = 0;  // 12: 0 low, 1 high
  virtual HRESULT STDMETHODCALLTYPE SetResizeQuality(LONG high) = 0;                  // 13
};

// The server template window's changes reach the server destination window.
struct IKestrinServerTemplates : IKestrinWindowOpener {
  virtual HRESULT STDMETHODCALLTYPE TemplateAdded(const char* name) = 0;                 // 8
  virtual HRESULT STDMETHODCALLTYPE TemplateRemoved(LONG position) = 0;                  // 9
  virtual HRESULT STDMETHODCALLTYPE TemplateRenamed(const char* name, LONG position) = 0;  // 10
  // 11: the SDK's lister of the folder's settings files.
  virtual HRESULT STDMETHODCALLTYPE ListSettingsFiles(IUnknown** lister, const char* folder) = 0;
};

// The first selected job's clip information: a value equal to the stored one
// changes nothing; the setters report nothing.
struct IKestrinClipInfo : IKestrinWindowOpener {
  virtual void STDMETHODCALLTYPE SetTitle(ITextObject* title) = 0;              // 8
  virtual void STDMETHODCALLTYPE SetAuthor(ITextObject* author) = 0;            // 9
  virtual void STDMETHODCALLTYPE SetCopyright(ITextObject* copyright) = 0;      // 10
  virtual void STDMETHODCALLTYPE SetKeywords(ITextObject* keywords) = 0;        // 11
  virtual void STDMETHODCALLTYPE SetDescription(ITextObject* description) = 0;  // 12
  virtual void STDMETHODCALLTYPE SetContentRating(ULONG rating) = 0;            // 13
};

// Called once by the visualisation managers when they are sited; 0.
struct IKestrinStatisticsVisualizationSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Connect() = 0;  // 3
};
struct IKestrinAudioVisualizationSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Connect() = 0;  // 3
};

struct IKestrinDestinationLookup : IUnknown {
  // 3: E_FAIL when the single selected job has another file destination of
  // that name.
  virtual HRESULT STDMETHODCALLTYPE HasFileDestination(const char* filename) = 0;
};

// The host's window-cycling service calls it: each call opens the next
// window type, 0 to 12, once for the whole process.
struct IKestrinWindowCycler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OpenNextWindow() = 0;  // 3
};

struct IKestrinProductExtra : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Extra3() = 0;  // E_FAIL
  virtual HRESULT STDMETHODCALLTYPE Extra4() = 0;  // E_FAIL
};

OSTREL_GUID(IID_IKestrinProduct, 0xE5E7C243, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinProductView, 0xA0512DAF, 0x189B, 0x4C43, 0xB3, 0xA0, 0x5C, 0x04, 0x90, 0xC7, 0xBC, 0x0F);
OSTREL_GUID(IID_IKestrinJobOutputs, 0x49E6AC30, 0x0EC7, 0x444E, 0xA2, 0x38, 0x12, 0x6D, 0x83, 0xC1, 0x6D, 0x93);
OSTREL_GUID(IID_IKestrinAudiences, 0x175BA57E, 0xC948, 0x4894, 0xB4, 0x57, 0xAC, 0x83, 0x38, 0xEC, 0x4F, 0x48);
OSTREL_GUID(IID_IKestrinAudienceTemplates, 0xFC85935B, 0xB56E, 0x4DE2, 0xA0, 0x76, 0x99, 0x32, 0x1A, 0x97, 0x77, 0x19);
OSTREL_GUID(IID_IKestrinServerDestinations, 0xF1A00659, 0xC67D, 0x43D1, 0xA6, 0x7A, 0x94, 0x74, 0xAA, 0x64, 0xF6, 0x32);
OSTREL_GUID(IID_IKestrinPreferencesAccess, 0xAFAEFBE8, 0x305B, 0x43D1, 0xAA, 0xC0, 0x25, 0x2F, 0xD3, 0xA8, 0x57, 0x1E);
OSTREL_GUID(IID_IKestrinAudioGain, 0x28707CE1, 0xBB76, 0x11D5, 0xA6, 0xBD, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinStatisticsVisualizationSink, 0x39C71DD1, 0xCFED, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07,
            0x79, 0xFA);
OSTREL_GUID(IID_IKestrinStatistics, 0xD9849CF1, 0xD015, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinVideoFilters, 0x76949633, 0xC6B9, 0x11D5, 0xA6, 0xBF, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinClipInfo, 0x8A651991, 0xABDC, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinAudioVisualizationSink, 0xB6185A84, 0xB230, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);
OSTREL_GUID(IID_IKestrinServerTemplates, 0xE01B4871, 0xC01F, 0x11D5, 0x93, 0x81, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinDestinationLookup, 0x0F78FF56, 0x13BB, 0x4F34, 0x84, 0x5A, 0x70, 0xAF, 0x7A, 0xDC, 0x86, 0x2D);
OSTREL_GUID(IID_IKestrinWindowCycler, 0x903C86E9, 0xDA7A, 0x11D3, 0x94, 0xEE, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IKestrinProductExtra, 0xB9EE69F3, 0xBE4F, 0x4A9B, 0x90, 0xD0, 0x0F, 0xE3, 0x18, 0xE4, 0xF5, 0x8A);

OSTREL_INTERFACE_ID(IKestrinProduct, IID_IKestrinProduct);
OSTREL_INTERFACE_ID(IKestrinProductView, IID_IKestrinProductView);
OSTREL_INTERFACE_ID(IKestrinJobOutputs, IID_IKestrinJobOutputs);
OSTREL_INTERFACE_ID(IKestrinAudiences, IID_IKestrinAudiences);
OSTREL_INTERFACE_ID(IKestrinAudienceTemplates, IID_IKestrinAudienceTemplates);
OSTREL_INTERFACE_ID(IKestrinServerDestinations, IID_IKestrinServerDestinations);
OSTREL_INTERFACE_ID(IKestrinPreferencesAccess, IID_IKestrinPreferencesAccess);
OSTREL_INTERFACE_ID(IKestrinAudioGain, IID_IKestrinAudioGain);
OSTREL_INTERFACE_ID(IKestrinStatisticsVisualizationSink, IID_IKestrinStatisticsVisualizationSink);
OSTREL_INTERFACE_ID(IKestrinStatistics, IID_IKestrinStatistics);
OSTREL_INTERFACE_ID(IKestrinVideoFilters, IID_IKestrinVideoFilters);
OSTREL_INTERFACE_ID(IKestrinClipInfo, IID_IKestrinClipInfo);
OSTREL_INTERFACE_ID(IKestrinAudioVisualizationSink, IID_IKestrinAudioVisualizationSink);
OSTREL_INTERFACE_ID(IKestrinServerTemplates, IID_IKestrinServerTemplates);
OSTREL_INTERFACE_ID(IKestrinDestinationLookup, IID_IKestrinDestinationLookup);
OSTREL_INTERFACE_ID(IKestrinWindowCycler, IID_IKestrinWindowCycler);
OSTREL_INTERFACE_ID(IKestrinProductExtra, IID_IKestrinProductExtra);
