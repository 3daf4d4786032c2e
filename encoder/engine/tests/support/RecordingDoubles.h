#pragma once
// Recording doubles of what the product calls: the log receiver, the
// preferences, the dialog holder, the main window manager, any other
// registered manager, and the job views. Each only journals what it heard.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "Journal.h"
#include "engine/DialogHolderFace.h"
#include "engine/EngineSeams.h"
#include "foundation/RefObject.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/WindowManager.h"

class RecordingLogReceiver final : public RefObject<IKestrinLogReceiver> {
 public:
  explicit RecordingLogReceiver(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE ShowDiagnostic(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowInformational(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowWarning(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowError(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFunctionalAreaFilter(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Initialize(IKestrinWindowOpener* opener) override {
    journal_.Add(opener ? "LogReceiver.Initialize" : "LogReceiver.Initialize(none)");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE StopReceiving() override {
    journal_.Add("LogReceiver.Stop");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SaveToFile(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Clear() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetCacheSize(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FlushPending() override { return S_OK; }

 private:
  Journal& journal_;
};

class RecordingPreferences final : public RefObject<IKestrinPreferences> {
 public:
  explicit RecordingPreferences(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE Load(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Save() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetString(const char*, const char*, std::string*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetString(const char*, const char*, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetFloat(const char*, const char*, float*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetFloat(const char*, const char*, float) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetText(const char*, const char*, ITextObject**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetText(const char*, const char*, ITextObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetInt(const char*, const char*, long*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetBool(const char* section, const char* key, BOOL* value) override {
    journal_.Add(std::string("Preferences.GetBool ") + section + "/" + key);
    *value = showOutputAudio;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetInt(const char*, const char*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetBool(const char* section, const char* key, BOOL value) override {
    journal_.Add(std::string("Preferences.SetBool ") + section + "/" + key + "=" + std::to_string(value));
    return S_OK;
  }
  BOOL showOutputAudio = TRUE;

 private:
  Journal& journal_;
};

class RecordingDialogHolder final : public RefObject<IDialogHolder> {
 public:
  explicit RecordingDialogHolder(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE Run(LONG_PTR argument, IUnknown*) override {
    journal_.Add("Dialog.Run " + layout_ + " " + std::to_string(argument));
    return 1;
  }
  HRESULT STDMETHODCALLTYPE Open(IUnknown*, const char* layoutName, IUnknown*, IUnknown*) override {
    layout_ = layoutName ? layoutName : "";
    journal_.Add("Dialog.Open " + layout_);
    return S_OK;
  }

 private:
  Journal& journal_;
  std::string layout_;
};

class RecordingMainWindowManager final : public RefObject<IKestrinMainWindowManager> {
 public:
  explicit RecordingMainWindowManager(Journal& journal) : journal_(journal) {}
  std::function<void()> onShutdownComplete;

  HRESULT STDMETHODCALLTYPE MainWindowReady() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShutdownComplete() override {
    if (onShutdownComplete) onShutdownComplete();
    journal_.Add("Main.ShutdownComplete");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RefreshMainWindow() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE VideoCaptureDeviceChanged(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AudioCaptureDeviceChanged(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetCaptureDeviceUnavailable(LONG on) override {
    journal_.Add("Main.SetCaptureDeviceUnavailable " + std::to_string(on));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RefreshEncodeMenuItems() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const*, ITypedPropertyBag* const*, const JobOutputState*,
                                       const JobOutputState*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowJobs(JobRecord* const*, JobRecord* const*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetJobList(JobRecord* const*, JobRecord* const*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectOutput(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OutputTrayNotify(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSelection(const LONG*, const LONG*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectAudienceRow(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddAudienceRow(LONG, const char*, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ClearAudienceRows() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMainWindow(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddJobMessage(JobRecord*, LONG, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowErrorText(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveJobMessages(JobRecord*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetEncodeState(LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetInputPreviewWindow(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOutputPreviewWindow(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetInputPreviewKind(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOutputPreviewKind(LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetInputSinkSettings(ITypedPropertyBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOutputSinkSettings(ITypedPropertyBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddRecentJob(const char*) override { return S_OK; }

 private:
  Journal& journal_;
};

// Any other window manager: answers the interface ids it is given, and
// journals the slot (3 to 10) of each operation called on them.
struct ISlotRecorder : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Slot3(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot4(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot5(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot6(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot7(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot8(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot9(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot10(LONG_PTR) = 0;
};

class SlotRecordingManager final : public ISlotRecorder {
 public:
  SlotRecordingManager(Journal& journal, std::string name, std::vector<GUID> answers)
      : journal_(journal), name_(std::move(name)), answers_(std::move(answers)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;
  ULONG References() const { return refs_; }
#define SLOT(n) \
  HRESULT STDMETHODCALLTYPE Slot##n(LONG_PTR) override { return Heard(n); }
  SLOT(3) SLOT(4) SLOT(5) SLOT(6) SLOT(7) SLOT(8) SLOT(9) SLOT(10)
#undef SLOT

 private:
  HRESULT Heard(int slot) {
    journal_.Add(name_ + ".slot" + std::to_string(slot));
    return S_OK;
  }
  Journal& journal_;
  std::string name_;
  std::vector<GUID> answers_;
  std::atomic<ULONG> refs_{1};  // the test's own reference
};

// The job views: journals each piece of work with whether it ran on the
// thread that made the views (the GUI thread of the tests).
class RecordingViews final : public JobViewsSeam {
 public:
  explicit RecordingViews(Journal& journal) : journal_(journal), gui_(GetCurrentThreadId()) {}
  std::function<void(const std::vector<LONG>&)> onJobsChanged;

  void EncodeStateDisplay() override { Heard("EncodeState"); }
  void JobsChanged(const std::vector<LONG>& indices) override {
    if (onJobsChanged) onJobsChanged(indices);
    Heard("JobsChanged");
  }
  void DestinationList() override { Heard("Destinations"); }
  void SelectionChanged() override { Heard("Selection"); }
  void StatisticsStart() override { Heard("StatisticsStart"); }
  void StatisticsStop() override { Heard("StatisticsStop"); }
  void SelectedJobStartedEncoding(JobRecord*) override { Heard("PreviewsStart"); }
  void SelectedJobFinishedEncoding(JobRecord*) override { Heard("PreviewsStop"); }
  void ClearCaptureMenus() override { Heard("ClearCaptureMenus"); }
  void RestartSelectedPreviews() override { Heard("RestartSelectedPreviews"); }
  bool ShowsLevelMetersOf(JobRecord*) override { return true; }
  void ReleaseLevelMeters() override { Heard("ReleaseLevelMeters"); }
  void ConnectLevelMeters(JobRecord*) override { Heard("ConnectLevelMeters"); }

  // Work that ran off the GUI thread.
  int offGuiThread = 0;

 private:
  void Heard(const char* what) {
    if (GetCurrentThreadId() != gui_ && std::string(what) != "ReleaseLevelMeters" &&
        std::string(what) != "ConnectLevelMeters")
      ++offGuiThread;
    journal_.Add(what);
  }
  Journal& journal_;
  DWORD gui_;
};
