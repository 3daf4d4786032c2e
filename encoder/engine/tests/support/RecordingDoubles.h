/*
 * Answers the product's calls with fixed or test-chosen results and writes many of them as lines
 * of text into a shared Journal, so a test can check the order of calls across objects. The
 * doubles keep the Journal by reference, so it must outlive them, however long the product holds
 * on to one. A test steers them through public fields and callbacks, set before the call they
 * affect, and reads there what a line of text can't hold, such as job pointers and reference
 * counts. Some operations succeed without an entry, so a missing line does not prove that a call
 * was not made.
 */
#pragma once
// Recording doubles of what the product calls: the log receiver, the
// preferences, the dialog holder, the main window manager, any other
// registered manager, and the job views. Each only journals what it heard.
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Journal.h"
#include "engine/EngineSeams.h"
#include "foundation/RefObject.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LayoutDialogFaces.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/WindowManager.h"

// Only the two ends of the receiver's life, Initialize and StopReceiving, are journaled; the
// filter, cache and file operations succeed without a trace.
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

// Values come from the public fields a test fills. The setters don't write to them, so a value the
// product sets is not read back later.
class RecordingPreferences final : public RefObject<IKestrinPreferences> {
 public:
  explicit RecordingPreferences(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE Load(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Save() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetString(const char* section, const char* key, std::string* value) override {
    // Section "A" and key "B" look up "A/B". Neither may be null, as both go into a std::string.
    auto found = strings.find(std::string(section) + "/" + key);
    // A missing string fails and leaves *value as it was.
    if (found == strings.end()) return E_FAIL;
    *value = found->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetString(const char*, const char*, const char*) override { return S_OK; }
  // Floats, like the texts and integers below, fail without writing the out parameter, so a caller
  // has to test the result before it reads the value.
  HRESULT STDMETHODCALLTYPE GetFloat(const char*, const char*, float*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetFloat(const char*, const char*, float) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetText(const char*, const char*, ITextObject**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetText(const char*, const char*, ITextObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetInt(const char*, const char*, long*) override { return E_FAIL; }
  // Unlike the other getters this one succeeds for an unknown key: with bools empty and
  // showOutputAudio TRUE, every key reads TRUE, and a FALSE stored under "A/B" changes that key
  // alone.
  HRESULT STDMETHODCALLTYPE GetBool(const char* section, const char* key, BOOL* value) override {
    journal_.Add(std::string("Preferences.GetBool ") + section + "/" + key);
    auto found = bools.find(std::string(section) + "/" + key);
    *value = found == bools.end() ? showOutputAudio : found->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetInt(const char*, const char*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetBool(const char* section, const char* key, BOOL value) override {
    journal_.Add(std::string("Preferences.SetBool ") + section + "/" + key + "=" + std::to_string(value));
    return S_OK;
  }
  BOOL showOutputAudio = TRUE;  // any other boolean
  // Values by "section/key".
  std::map<std::string, std::string> strings;
  std::map<std::string, BOOL> bools;

 private:
  Journal& journal_;
};

// OpenDialog has to come first, since it stores the layout name that RunDialog and CloseKeptWindow
// put in their entries. Opening "L" and running it with 0 journals "Dialog.Open L" and then
// "Dialog.Run L 0".
class RecordingDialogHolder final : public RefObject<IModalHelper, IKeptDialogWindow> {
 public:
  RecordingDialogHolder(Journal& journal, std::function<void()> whileRunning = nullptr)
      : journal_(journal), whileRunning_(std::move(whileRunning)) {}
  HRESULT STDMETHODCALLTYPE RunDialog(LONG_PTR argument, IUnknown*) override {
    journal_.Add("Dialog.Run " + layout_ + " " + std::to_string(argument));
    // Called after the Run entry is written and before RunDialog returns, so whatever the callback
    // journals falls inside the dialog's run.
    if (whileRunning_) whileRunning_();
    return 1;
  }
  HRESULT STDMETHODCALLTYPE OpenDialog(IUnknown*, const char* layoutName, IUnknown*, IUnknown*) override {
    // A null name becomes an empty one, because a std::string can't be made from a null pointer.
    layout_ = layoutName ? layoutName : "";
    journal_.Add("Dialog.Open " + layout_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CloseKeptWindow() override {
    journal_.Add("Dialog.CloseKept " + layout_);
    return S_OK;
  }

 private:
  Journal& journal_;
  std::function<void()> whileRunning_;  // what the user does in the dialog
  std::string layout_;
};

class RecordingMainWindowManager final : public RefObject<IKestrinMainWindowManager> {
 public:
  explicit RecordingMainWindowManager(Journal& journal) : journal_(journal) {}
  std::function<void()> onShutdownComplete;
  struct JobMessage {
    // The bare pointer as it was given, with no reference taken, so it may be followed only while
    // the job lives.
    JobRecord* job;
    LONG code;
    std::string text;
  };
  std::vector<JobMessage> messages;  // every AddJobMessage

  HRESULT STDMETHODCALLTYPE MainWindowReady() override {
    journal_.Add("Main.MainWindowReady");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShutdownComplete() override {
    // Runs before the entry is written, so anything the callback journals comes ahead of
    // "Main.ShutdownComplete".
    if (onShutdownComplete) onShutdownComplete();
    journal_.Add("Main.ShutdownComplete");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RefreshMainWindow() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE VideoCaptureDeviceChanged(IUnknown* list) override {
    journal_.Add(list ? "Main.VideoCaptureDialogs" : "Main.VideoCaptureDialogs(none)");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AudioCaptureDeviceChanged(IUnknown* list) override {
    journal_.Add(list ? "Main.AudioCaptureDialogs" : "Main.AudioCaptureDialogs(none)");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCaptureDeviceUnavailable(LONG on) override {
    journal_.Add("Main.SetCaptureDeviceUnavailable " + std::to_string(on));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RefreshEncodeMenuItems() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                       const JobOutputState*, const JobOutputState*) override {
    // The two pointers bound a half-open range, so their difference is the number of outputs:
    // three give "Main.SetOutputs 3", and equal pointers give 0. ShowJobs and SetJobList count
    // their jobs the same way.
    journal_.Add("Main.SetOutputs " + std::to_string(last - first));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShowJobs(JobRecord* const* first, JobRecord* const* last, LONG) override {
    journal_.Add("Main.ShowJobs " + std::to_string(last - first));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetJobList(JobRecord* const* first, JobRecord* const* last) override {
    journal_.Add("Main.SetJobList " + std::to_string(last - first));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectOutput(LONG index) override {
    journal_.Add("Main.SelectOutput " + std::to_string(index));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OutputTrayNotify(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSelection(const LONG*, const LONG*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectAudienceRow(LONG index) override {
    journal_.Add("Main.SelectAudienceRow " + std::to_string(index));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddAudienceRow(LONG index, const char* name, const char* detail) override {
    journal_.Add("Main.AddAudienceRow " + std::to_string(index) + " " + name + " " + detail);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearAudienceRows() override {
    journal_.Add("Main.ClearAudienceRows");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMainWindow(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddJobMessage(JobRecord* job, LONG code, const char* text) override {
    journal_.Add("Main.AddJobMessage " + std::to_string(code) + " " + text);
    // The text is copied into a std::string, so the caller's buffer may go once this returns; it
    // must not be null.
    messages.push_back({job, code, text});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShowErrorText(const char* text) override {
    journal_.Add(std::string("Main.ShowErrorText ") + text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveJobMessages(JobRecord*, LONG code) override {
    // Only the entry is made. The messages vector keeps what was removed, so it stays the full
    // history of AddJobMessage calls.
    journal_.Add("Main.RemoveJobMessages " + std::to_string(code));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEncodeState(LONG kind, LONG refresh) override {
    journal_.Add("Main.SetEncodeState " + std::to_string(kind) + "," + std::to_string(refresh));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetInputPreviewWindow(IUnknown* window) override {
    journal_.Add(window ? "Main.SetInputPreviewWindow" : "Main.SetInputPreviewWindow(none)");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOutputPreviewWindow(IUnknown* window) override {
    journal_.Add(window ? "Main.SetOutputPreviewWindow" : "Main.SetOutputPreviewWindow(none)");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetInputPreviewKind(LONG kind) override {
    journal_.Add("Main.SetInputPreviewKind " + std::to_string(kind));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOutputPreviewKind(LONG kind, LONG) override {
    journal_.Add("Main.SetOutputPreviewKind " + std::to_string(kind));
    return S_OK;
  }
  // The manager owns the reference it is handed (it releases it).
  HRESULT STDMETHODCALLTYPE SetInputSinkSettings(ITypedPropertyBag* settings) override {
    return Keep(settings, inputSinkSettings);
  }
  HRESULT STDMETHODCALLTYPE SetOutputSinkSettings(ITypedPropertyBag* settings) override {
    return Keep(settings, outputSinkSettings);
  }
  // The last given, and how many references each had when handed: the
  // caller's own and the one handed over.
  InterfacePtr<ITypedPropertyBag> inputSinkSettings, outputSinkSettings;
  // Input and output settings share this list, so its counts stand in the order of the calls,
  // whichever of the two was set.
  std::vector<ULONG> handedReferences;
  HRESULT STDMETHODCALLTYPE AddRecentJob(const char* path) override {
    journal_.Add(std::string("Main.AddRecentJob ") + path);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShowJobNotSaved(const char* path, HRESULT error, LONG later) override {
    // HRESULT_CODE keeps the low 16 bits, so 0x80070005 is journaled as 5. With the path "p" and a
    // nonzero `later` the entry reads "Main.ShowJobNotSaved p 5 later".
    journal_.Add(std::string("Main.ShowJobNotSaved ") + path + " " + std::to_string(HRESULT_CODE(error)) +
                 (later ? " later" : ""));
    return S_OK;
  }
  // Takes over the reference it is handed and puts it in `kept`. Null empties `kept` and adds no
  // count, so handedReferences can be shorter than the number of calls.
  HRESULT Keep(ITypedPropertyBag* settings, InterfacePtr<ITypedPropertyBag>& kept) {
    if (settings) {
      // COM has no call that just reads a count, so it is raised and lowered again, and the value
      // Release returns is taken. The caller's own reference and the handed one make 2: AddRef
      // gives 3, Release gives 2. When the same bag is still kept from an earlier call, that
      // reference is counted too, so this has to run before `kept` is replaced.
      settings->AddRef();
      handedReferences.push_back(settings->Release());
    }
    kept = InterfacePtr<ITypedPropertyBag>::Adopt(settings);
    return S_OK;
  }

 private:
  Journal& journal_;
};

// Any other window manager: answers the interface ids it is given, and
// journals the slot (3 to 19, the longest face it stands for) of each
// operation called on them.
struct ISlotRecorder : IUnknown {
  // IUnknown takes slots 0 to 2, so the first operation declared here is slot 3 and the order of
  // declaration fixes the rest. Moving or inserting one would make the journaled numbers wrong.
  virtual HRESULT STDMETHODCALLTYPE Slot3(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot4(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot5(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot6(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot7(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot8(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot9(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot10(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot11(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot12(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot13(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot14(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot15(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot16(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot17(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot18(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot19(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Slot20(LONG_PTR) = 0;
};

// A call made through a stood-in interface lands on the ISlotRecorder method at the same place in
// the vtable, because QueryInterface answers the listed ids with that one pointer. On 32-bit
// Windows the callee pops its arguments, so a stood-in operation has to take one pointer-sized
// argument for the stack to balance. The object deletes itself, so it has to be made with new.
class SlotRecordingManager final : public ISlotRecorder {
 public:
  SlotRecordingManager(Journal& journal, std::string name, std::vector<GUID> answers)
      : journal_(journal), name_(std::move(name)), answers_(std::move(answers)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;
  // Includes the test's own reference: while the test still has it, 1 means that nobody else holds
  // the manager.
  ULONG References() const { return refs_; }
// SLOT(7) becomes an override of Slot7 that returns Heard(7), so a manager named "M" journals
// "M.slot7". The argument is ignored.
#define SLOT(n) \
  HRESULT STDMETHODCALLTYPE Slot##n(LONG_PTR) override { return Heard(n); }
  SLOT(3) SLOT(4) SLOT(5) SLOT(6) SLOT(7) SLOT(8) SLOT(9) SLOT(10) SLOT(11) SLOT(12) SLOT(13) SLOT(14)
  SLOT(15) SLOT(16) SLOT(17) SLOT(18) SLOT(19) SLOT(20)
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
    // The callback gets the indices, which the entry leaves out, and runs before the entry is
    // written.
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
  void StopPreviews() override { Heard("StopPreviews"); }
  // The same answer for any job, and no entry for the question.
  bool ShowsLevelMetersOf(JobRecord*) override { return true; }
  void ReleaseLevelMeters() override { Heard("ReleaseLevelMeters"); }
  void ConnectLevelMeters(JobRecord*) override { Heard("ConnectLevelMeters"); }
  void ShowCaptureMenus(IUnknown*) override { Heard("ShowCaptureMenus"); }
  void ReevaluateJobReadiness(LONG index, bool updateViews) override {
    // Index 2 with updateViews true gives "Readiness 2 1". The joined string is a temporary that
    // lives until Heard returns, so its pointer is good for the whole call.
    Heard(("Readiness " + std::to_string(index) + " " + std::to_string(updateViews)).c_str());
  }
  void RefreshJobViews(LONG index) override { Heard(("JobViews " + std::to_string(index)).c_str()); }
  void RefreshJobViewsForSelection() override { Heard("SelectionViews"); }
  void RefreshSelectedJob(bool updateViews) override {
    Heard(("RefreshSelectedJob " + std::to_string(updateViews)).c_str());
  }
  void LeaveSelectedJob(JobRecord*) override { Heard("LeaveSelectedJob"); }
  void ShowSelection(JobRecord*, LONG count, bool notify) override {
    Heard(("ShowSelection " + std::to_string(count) + " " + std::to_string(notify)).c_str());
  }

  // Work that ran off the GUI thread.
  int offGuiThread = 0;

 private:
  void Heard(const char* what) {
    // The two level meter calls are journaled like the rest but are not counted as off the GUI
    // thread, wherever they run. The names compared here have to match the texts those two methods
    // pass, or their calls would start to count.
    if (GetCurrentThreadId() != gui_ && std::string(what) != "ReleaseLevelMeters" &&
        std::string(what) != "ConnectLevelMeters")
      ++offGuiThread;
    journal_.Add(what);
  }
  Journal& journal_;
  DWORD gui_;
};
