#pragma once
// The window manager of the encoder's main window, "Main" in the manager
// registry and "MainWindowManager" to the product. Actors register with it
// by role; it forwards job control to the product, shows the jobs, the
// selected job's input, outputs, messages and preview texts, and keeps the
// recent-jobs menu. GUI thread only, but ShutdownComplete, which the
// product's shutdown thread calls.
//
// Roles it keeps: see the role table in MainWindowRoles.cpp.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "foundation/SignalCounter.h"
#include "interfaces/SessionEndFace.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/CaptureWindowFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/MediaPreviewContextMenuActor.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowManager.h"
#include "mainwindow/JobControlFaces.h"
#include "mainwindow/JobMessages.h"
#include "mainwindow/JobTrayFaces.h"
#include "mainwindow/MainWindowClientFaces.h"
#include "mainwindow/ImportRecord.h"
#include "mainwindow/MainWindowRoles.h"
#include "mainwindow/OutputTrayFaces.h"

class MainWindowManager final
    : public AddFaces<AggregatableObject, IKestrinWindowManager, IKestrinMainWindowManager, IKestrinJobControl,
                      IKestrinOutputMenuClient, IKestrinOutputTrayClient, IKestrinJobTrayClient,
                      IKestrinJobMenuClient, IKestrinVideoWindowActorClient, IKestrinDropListActorClient,
                      IKestrinButtonActorClient, IKestrinRadioButtonActorClient, IKestrinCheckBoxActorClient,
                      IKestrinLockableLayoutClient, IKestrinAudioLevelActorClient, IKestrinEditTextActorClient,
                      IKestrinMenuActorClient, IKestrinBasicWindowActorClient, IKestrinDestinationLookup,
                      IKestrinCaptureDeviceClient, ISiteInit, IKestrinFileMenuClient, IKestrinViewMenuHost,
                      ISessionEnd> {
 public:
  static constexpr char kTitle[] = "Zelvik Kestrin Plus";
  static constexpr ULONG kRecentJobLimit = 9;

  // ISiteInit: the product (registering as "MainWindowManager") and the
  // preferences; the first failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  // ISessionEnd, asked by the product before its own questions: the
  // close's question about an encoding job. Told the end, the close runs
  // at once, asking nothing.
  HRESULT STDMETHODCALLTYPE QueryEndSession(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE EndSession(BOOL ending) override;
  // An encode begun or ended since the answer.
  HRESULT STDMETHODCALLTYPE ChangedSinceAllowed(BOOL* changed) override;

  // IKestrinMainWindowManager, first half
  HRESULT STDMETHODCALLTYPE MainWindowReady() override;
  HRESULT STDMETHODCALLTYPE ShutdownComplete() override;
  HRESULT STDMETHODCALLTYPE RefreshMainWindow() override;
  HRESULT STDMETHODCALLTYPE VideoCaptureDeviceChanged(IUnknown* device) override;
  HRESULT STDMETHODCALLTYPE AudioCaptureDeviceChanged(IUnknown* device) override;
  HRESULT STDMETHODCALLTYPE SetCaptureDeviceUnavailable(LONG on) override;
  // Second half: the job display (MainWindowJobDisplay.cpp).
  HRESULT STDMETHODCALLTYPE RefreshEncodeMenuItems() override;
  HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                       const JobOutputState* firstState, const JobOutputState* endOfStates) override;
  HRESULT STDMETHODCALLTYPE ShowJobs(JobRecord* const* first, JobRecord* const* last, LONG index) override;
  HRESULT STDMETHODCALLTYPE SetJobList(JobRecord* const* first, JobRecord* const* last) override;
  HRESULT STDMETHODCALLTYPE SelectOutput(LONG index) override;
  HRESULT STDMETHODCALLTYPE OutputTrayNotify(LONG value) override;
  HRESULT STDMETHODCALLTYPE SetSelection(const LONG* first, const LONG* end) override;
  HRESULT STDMETHODCALLTYPE SelectAudienceRow(LONG index) override;
  HRESULT STDMETHODCALLTYPE AddAudienceRow(LONG index, const char* name, const char* detail) override;
  HRESULT STDMETHODCALLTYPE ClearAudienceRows() override;
  HRESULT STDMETHODCALLTYPE SetMainWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE AddJobMessage(JobRecord* job, LONG code, const char* text) override;
  HRESULT STDMETHODCALLTYPE ShowErrorText(const char* text) override;
  HRESULT STDMETHODCALLTYPE RemoveJobMessages(JobRecord* job, LONG code) override;
  HRESULT STDMETHODCALLTYPE SetEncodeState(LONG kind, LONG refresh) override;
  HRESULT STDMETHODCALLTYPE SetInputPreviewWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE SetOutputPreviewWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE SetInputPreviewKind(LONG kind) override;
  HRESULT STDMETHODCALLTYPE SetOutputPreviewKind(LONG kind, LONG refresh) override;
  HRESULT STDMETHODCALLTYPE SetInputSinkSettings(ITypedPropertyBag* settings) override;
  HRESULT STDMETHODCALLTYPE SetOutputSinkSettings(ITypedPropertyBag* settings) override;
  HRESULT STDMETHODCALLTYPE AddRecentJob(const char* name) override;
  HRESULT STDMETHODCALLTYPE ShowJobNotSaved(const char* path, HRESULT error, LONG later) override;

  // IKestrinJobControl
  HRESULT STDMETHODCALLTYPE StartJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE StopJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE QueueJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE DequeueJob(LONG index) override;
  HRESULT STDMETHODCALLTYPE GetEncodingJob(LONG* index) override;
  LONG STDMETHODCALLTYPE GetJobState(LONG index) override;
  LONG STDMETHODCALLTYPE IsRequestPending(LONG index) override;
  LONG STDMETHODCALLTYPE GetJobRowCount() override;
  LONG STDMETHODCALLTYPE GetSelectedJobCount() override;
  HRESULT STDMETHODCALLTYPE GetSelectedJobs(LONG* indices, LONG* count) override;

  // IKestrinOutputMenuClient
  HRESULT STDMETHODCALLTYPE AddFileOutput() override;
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditOutput(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE RemoveOutput(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE AddServerOutput() override;
  LONG STDMETHODCALLTYPE OutputRowAtPoint(LONG x, LONG y, LONG* row) override;
  LONG STDMETHODCALLTYPE IsEncodingSelected() override;
  LONG STDMETHODCALLTYPE SeveralJobsSelected() override;
  LONG STDMETHODCALLTYPE IsServerDestination(LONG index) override;

  // IKestrinOutputTrayClient
  HRESULT STDMETHODCALLTYPE SelectedOutputChanged(LONG index) override;
  HRESULT STDMETHODCALLTYPE ActivateOutput(LONG index) override;
  HRESULT STDMETHODCALLTYPE RemoveOutput(LONG index) override;
  HRESULT STDMETHODCALLTYPE EnableCommand(const char* name, LONG enabled) override;

  // IKestrinJobTrayClient
  HRESULT STDMETHODCALLTYPE ActivateRow(LONG row) override;
  HRESULT STDMETHODCALLTYPE DeleteJobs(LONG count, const LONG* indices) override;
  HRESULT STDMETHODCALLTYPE OpenJobFromTray(const char* path, LONG flags) override;
  HRESULT STDMETHODCALLTYPE NewDefaultJob() override;
  HRESULT STDMETHODCALLTYPE NewJobFromTray(const char* path, LONG index, LONG unused, LONG value) override;
  HRESULT STDMETHODCALLTYPE DropFiles(ULONG_PTR data) override;
  HRESULT STDMETHODCALLTYPE SetSelectedJobs(const LONG* indices, LONG count) override;
  LONG STDMETHODCALLTYPE GetSelectedCount() override { return GetSelectedJobCount(); }
  HRESULT STDMETHODCALLTYPE SetCommandLabel(const char* name, const char* text) override;

  // IKestrinJobMenuClient
  HRESULT STDMETHODCALLTYPE OpenJob() override;
  HRESULT STDMETHODCALLTYPE ShowJobClipInfoAtPoint(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE CloseJob(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE SaveJob(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE SaveJobAs(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EncodeJob(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE StopJob(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE DuplicateJob(LONG x, LONG y) override;
  LONG STDMETHODCALLTYPE JobRowAtPoint(LONG x, LONG y, LONG* row) override;
  LONG STDMETHODCALLTYPE IsEncoding() override;
  LONG STDMETHODCALLTYPE HasQueuedWork() override;

  // IKestrinVideoWindowActorClient: the audio meters are the product's, the
  // video previews the manager's switches.
  BOOL STDMETHODCALLTYPE IsAudioInputShown() override;
  BOOL STDMETHODCALLTYPE IsAudioOutputShown() override;
  BOOL STDMETHODCALLTYPE IsVideoInputShown() override { return inputMonitor_; }
  BOOL STDMETHODCALLTYPE IsVideoOutputShown() override { return outputMonitor_; }
  HRESULT STDMETHODCALLTYPE ShowAudioInput(long show) override;
  HRESULT STDMETHODCALLTYPE ShowAudioOutput(long show) override;
  HRESULT STDMETHODCALLTYPE ShowVideoInput(long show) override;
  HRESULT STDMETHODCALLTYPE ShowVideoOutput(long show) override;

  // The commands of the menus, buttons and fields.
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char* role, long state) override;
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long value) override;
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long state) override;

  HRESULT STDMETHODCALLTYPE LayoutChanged() override;
  HRESULT STDMETHODCALLTYPE MeterClicked() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE HasFileDestination(const char* filename) override;
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override;

  // IKestrinFileMenuClient, in the File menu's order.
  HRESULT STDMETHODCALLTYPE NewJob() override { return NewDefaultJob(); }
  HRESULT STDMETHODCALLTYPE CloseJob() override;
  HRESULT STDMETHODCALLTYPE SaveJob() override;
  HRESULT STDMETHODCALLTYPE SetJobSaveFileName(const char* path) override;
  HRESULT STDMETHODCALLTYPE CloseMainWindow() override;

  // One step of a file import on the window thread: the first waiting
  // record of the step list, then the worker's step-done signal.
  HRESULT ImportStep();
  // The closing message of an import of `fileCount` files with files no job
  // came from (`onlyPath`: the one file's path).
  void ReportUnrecognized(size_t fileCount, const std::string& onlyPath, bool anyRecognized);
  // Imports the files (each "file://" and a path) on a worker of their own;
  // one import runs at a time.
  void StartImport(std::vector<std::string> urls);
  // Whether the file became a job (a job file opened, a media file a new job).
  bool ImportFile(const ImportRecord& record);
  // Warns in the log about characters the command line would split at;
  // false for such a name, which is used all the same.
  static bool CheckJobFileName(const char* name);
  // The "Select Input File" dialog; E_FAIL when it is missing or cancelled.
  HRESULT SelectInputFile(std::string* path);
  // Asks for the import under way to end after its current file.
  void CancelImport();

  // IKestrinViewMenuHost: nothing to do when the log item is chosen.
  HRESULT STDMETHODCALLTYPE LogOptionChosen() override { return S_OK; }

  // What the display keeps, for the tests.
  const std::vector<std::string>& RecentJobs() const { return recentJobs_; }
  bool ShutdownCompleteSeen() const { return shutdownComplete_ != 0; }
  LONG FileInputShown() const { return fileInput_; }
  LONG CaptureInputShown() const { return captureInput_; }
  bool HasMessagesFor(JobRecord* job) const { return messages_.count(job) != 0; }
  // Starts a program with its parameters (the editor); the shell's "open"
  // unless a test put a recorder in its place.
  using ProgramStarter = std::function<void(const std::string& program, const std::string& parameters)>;
  void SetProgramStarter(ProgramStarter starter);
  // Waits for the import under way, if any, to end.
  void WaitForImport();

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  template <class Face>
  Face* Actor(MainWindowRole role) const {
    return static_cast<Face*>(slots_[role].Get());
  }
  HRESULT Keep(MainWindowRole role, REFIID iid, IUnknown* actor);
  // Puts the actor (or none) in the role's slot under slotLock_.
  void Replace(MainWindowRole role, InterfacePtr<IUnknown> actor);
  void SaveRecentJobs();
  void LoadRecentJobs();
  // A boolean preference of "Main" with its menu item checked to match.
  BOOL ReadCheckedPreference(const char* key);
  void CaptureDeviceChanged(IUnknown* device, bool video);
  // The names of a capture device's own dialogs, in the order its bag walks
  // them; none for a device that lists none.
  static std::vector<std::string> CaptureDialogNames(IUnknown* device);

  // Controls through their actors; each does nothing while its role is
  // unregistered.
  void EnableButton(MainWindowRole role, bool enabled);
  void EnableMenuItem(const char* name, bool enabled);
  void CheckMenuItem(const char* name, bool checked);
  void SetStaticText(MainWindowRole role, const char* text);
  void SetEditText(MainWindowRole role, const char* text);
  void EnableEdit(MainWindowRole role, bool enabled);
  void LockEdit(MainWindowRole role, bool locked);
  void SetToggle(MainWindowRole role, bool on);
  void EnableToggle(MainWindowRole role, bool enabled);
  // The capture device lists: "None" stands for no device.
  void SelectDevice(MainWindowRole role, const std::string& device);
  void EnableDeviceList(MainWindowRole role, bool enabled);
  std::string ChosenDevice(MainWindowRole role);
  void EnableStatic(MainWindowRole role, bool enabled);
  void ShowStatus(const char* image, const char* text);
  void SetTitle(const std::string& title);

  // Commands (MainWindowCommands.cpp).
  HRESULT RunMenuCommand(const char* name);
  HRESULT RunFallThroughCommand(const char* name);
  HRESULT DeleteCommand();
  HRESULT EncodeCommand(bool start);
  HRESULT StartEditor();
  HRESULT PlayChosenOutput();
  HRESULT OpenReleaseNotes();
  HRESULT OpenWebPage(const char* page);
  void StartProgram(const std::string& program, const std::string& parameters);
  HRESULT BrowseInputFile();
  HRESULT ChooseInputFile();
  HRESULT ApplyInputFile(const std::string& path);
  // The selected job's input as the display shows it, when it has one;
  // false when there is none to show.
  bool RefreshInputDisplay();
  // Whether either capture list names a device.
  bool CaptureDeviceChosen();
  HRESULT BuildCaptureInput();
  HRESULT ApplyDuration();
  std::string DurationText();
  std::string DurationField(MainWindowRole role);
  std::string EditText(MainWindowRole role);
  // The radios on "Devices", the file controls off and the device choice
  // offered.
  void ShowDeviceControls();
  // The device lists, their labels and the duration enabled for a choice.
  void OfferDeviceChoice();
  LONG ChosenOutput();
  HRESULT CloseRequested();
  // The close's save questions, then every job closed, the waiting ones
  // dropped and the running one cut short; false when the user kept them.
  bool CloseJobs();
  // The "Job Still Encoding" question: true when the user lets the job go.
  bool AllowsExitWhileEncoding();
  long AskMessageBox(const char* caption, const char* text, UINT flags);

  // Job files (MainWindowDialogs.cpp).
  HRESULT SaveJobAt(LONG index, bool alwaysAsk);
  HRESULT SaveJobs(bool alwaysAsk);
  HRESULT SaveFirstJobAs();
  // Saves the job to its file, or, given a path, as that file; a saved job
  // joins the recent jobs.
  HRESULT SaveAndRemember(LONG index, const char* path);
  // Tells the user that a job could not be saved. The box is one of the
  // close's questions: while it waits, a close is kept and the session's
  // end refused, as while the save question waits.
  void SayJobNotSaved(const std::string& text);
  HRESULT RemoveSelectedJobs();
  void StoreLastFile(const char* dirKey, const char* nameKey, const std::string& path);
  std::string Preference(const char* key);
  void OpenImportWindow();
  // A window of the main window's document, owned by the main window.
  HRESULT OpenOwnedWindow(const char* layoutName);
  // The Add Capture window, built when it has no window to show.
  HRESULT ShowAddCapture();
  LONG ProductJobCount();
  static DWORD WINAPI ImportWorker(void* argument);
  void RunImport(const std::vector<std::string>& urls);
  bool ImportStepNow(const ImportRecord& record, size_t fileCount);

  // The job display's own steps.
  JobRecord* SelectedJobRecord();
  LONG FirstSelectedIndex();
  std::vector<LONG> SelectedIndexes();
  bool SelectedJobIsEncoding();
  void ShowFirstMessage(JobRecord* job);
  void UpdateJobMenuItems();
  void ShowSelectedInput(JobRecord* job, bool busy);
  void ShowFileInput(ITypedPropertyBag* input, bool busy);
  void ShowCaptureInput(ITypedPropertyBag* input, bool busy);
  void ShowNoInput(LONG selected);
  void ApplyPlayRule(ITypedPropertyBag* output, const JobOutputState* state);
  void EnablePlayClip(bool enabled);
  void SetFileInputShown(LONG on);
  void SetCaptureInputShown(LONG on);
  void ClearInputShown();
  std::string PreviewSizeLine(MainWindowRole window);
  void ShowPreview(MainWindowRole window, const char* image);
  void RefreshInputPreviewText();
  void RefreshOutputPreviewText();
  HRESULT SetSinkSettings(MainWindowRole window, const char* overlayKey, ITypedPropertyBag* settings);
  HRESULT SetPreviewWindow(MainWindowRole window, MainWindowRole status, IUnknown* preview);
  // The menu's region: from `at`, `size` large.
  void SetMenuRegion(MainWindowRole menu, POINT at, SIZE size);

  InterfacePtr<IKSOObjectFactory> factory_;
  IKestrinProduct* product_ = nullptr;  // no reference: the product outlives its managers
  InterfacePtr<IKestrinPreferences> preferences_;
  InterfacePtr<IUnknown> slots_[kRoleCount];
  InterfacePtr<IUnknown> mainWindow_;
  InterfacePtr<IUnknown> videoDevice_;
  InterfacePtr<IUnknown> audioDevice_;

  volatile LONG shutdownComplete_ = 0;
  LONG playerInstalled_ = 0;
  LONG inputMonitor_ = 1;
  LONG outputMonitor_ = 1;
  std::vector<std::string> recentJobs_;
  std::map<JobRecord*, JobMessages> messages_;

  LONG selectedCount_ = 0;
  LONG fileInput_ = 0;
  LONG captureInput_ = 0;
  LONG deviceUnavailable_ = 0;
  LONG encodeState_ = 3;
  LONG inputPreviewKind_ = 0;
  LONG outputPreviewKind_ = 0;

  // The close road: none, its questions waiting for the user, or accepted
  // (the product shutting down); and the switch no operation sets yet.
  enum class CloseState { kNone, kAsking, kAccepted };
  CloseState close_ = CloseState::kNone;
  // Set while the manager writes into its own controls: their reports are
  // no commands.
  bool updating_ = false;
  bool refuseNextClose_ = false;
  // The host told the session's end: its close asks nothing.
  bool sessionEnding_ = false;
  // The job encoding (-1: none) when the session's end was last let through.
  LONG allowedEncoding_ = -1;
  long activationValue_ = 0;
  ProgramStarter startProgram_;

  // The import: one at a time under importLock_; the list of the latest
  // drop and the waiting steps under listLock_; the cancel request under
  // cancelLock_.
  std::mutex importLock_;
  std::mutex listLock_;
  // Guards the slots' changes, and ShutdownComplete's read of one from the
  // shutdown thread.
  std::mutex slotLock_;
  std::mutex cancelLock_;
  std::vector<std::string> importList_;
  std::vector<ImportRecord> steps_;
  size_t importCount_ = 0;
  bool cancelImport_ = false;
  SignalCounter stepDone_;
  bool lastStepRecognized_ = false;
  std::atomic<int> importsRunning_{0};
};
