/*
 * Plays the product from plain fields that a test fills in, and writes the commands it receives to
 * a log. Most commands are only logged: StartEncoding does not set encoding, and RemoveJobs does
 * not shorten jobs, so a test changes those fields itself when it wants the effect. The exceptions
 * are SelectJobs, which replaces the selection, the two open calls, which append a job, and
 * SaveJobAs, which stores a file name. Queries read the fields and leave no line in the log.
 */
#pragma once
// The product as the main window manager sees it, for tests: a list of job
// records with states, a selection and an encoding job that the test sets,
// and a log of the calls that change anything ("StartEncoding 2",
// "RemoveJobs 1,2", "RegisterManager MainWindowManager", ...).
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ProductFaceDefaults.h"
#include "core/com/AggregatableObject.h"
#include "core/text/TextFunctions.h"
#include "interfaces/DispatchService.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/RegistrationOnlyManagerHost.h"

// Combines two faces on one object: the product's operations, with defaults for those not
// overridden here, and the host at which managers register by name.
class RecordingProduct final : public AddFaces<AggregatableObject, ProductFaceDefaults, RegistrationOnlyManagerHost> {
 public:
  std::vector<std::string> calls;
  // A job's index is its place in this list. The records are held by pointer, so references to
  // them survive the list's growth.
  std::vector<std::unique_ptr<JobRecord>> jobs;
  std::vector<LONG> selection;  // ascending
  // Independent of the jobs' own states: setting a record to kJobEncoding does not change it, nor
  // the other way round.
  LONG encoding = -1;           // the job being encoded, -1 none
  HRESULT removeResult = S_OK;  // what RemoveJobs answers (E_FAIL: the user cancelled)
  HRESULT closeAllResult = S_OK;  // what CloseAllJobs answers (E_FAIL: a save question cancelled)
  HRESULT saveResult = S_OK;  // what SaveJobAs answers
  std::map<LONG, std::string> fileNames;  // the jobs' file names by index
  // Matched as the exact path text given to OpenJobFile or AddInputFileAsJob.
  std::set<std::string> unreadable;       // paths that open as no job and make no job
  std::function<void()> afterPost;        // runs after each posted callback
  HRESULT durationResult = S_OK;          // what SetCaptureDuration answers
  InterfacePtr<IKVJobFactory> jobFactory;  // what GetJobFactory hands out (none: E_NOTIMPL)

  // The new job takes the last index. Its sdkJob is not set here; the fixture's AddJob does that
  // on top.
  JobRecord& AddJob(LONG state) {
    jobs.push_back(std::make_unique<JobRecord>());
    jobs.back()->state = state;
    return *jobs.back();
  }
  // Joins the lines with "; ". A call logged without an argument keeps its trailing space, so
  // "ShowHelp " and "StopJob 2" give "ShowHelp ; StopJob 2".
  std::string Log() const {
    std::string text;
    for (const std::string& call : calls) text += (text.empty() ? "" : "; ") + call;
    return text;
  }

  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown*, const char* name) override { return Record("RegisterManager", name); }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char* name) override { return Record("UnregisterManager", name); }

  HRESULT STDMETHODCALLTYPE StartUp(IUnknown*, IUnknown* parent) override {
    // The parent pointer is logged as a number cut to LONG, so a null parent reads "StartUp 0".
    return Record("StartUp", static_cast<LONG>(reinterpret_cast<LONG_PTR>(parent)));
  }
  // Posted work runs at once, on the posting thread.
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown* callback) override {
    InterfacePtr<IDispatchCallback> work;
    // Something that is no callback is refused before anything is logged, and afterPost does not
    // run.
    if (FAILED(work.QueryFrom(callback))) return E_NOINTERFACE;
    // Logged before the work runs, so calls the work makes on the product come after this line.
    // The hook then runs whether or not the work failed, and the caller gets the work's own
    // result.
    Record("PostCallback", "");
    const HRESULT hr = work->Run();
    if (afterPost) afterPost();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    return jobFactory.IsSet() ? jobFactory.CopyTo(factory) : E_NOTIMPL;
  }
  // "AddCaptureInput video|audio|duration".
  HRESULT STDMETHODCALLTYPE AddCaptureInput(LONG, ITextObject* video, ITextObject* audio,
                                            ITextObject* duration) override {
    return Record("AddCaptureInput", NarrowText(video) + "|" + NarrowText(audio) + "|" + NarrowText(duration));
  }
  HRESULT STDMETHODCALLTYPE SetCaptureDuration(const char* duration) override {
    Record("SetCaptureDuration", duration);
    return durationResult;
  }
  HRESULT STDMETHODCALLTYPE SetMonitoredAudience(LONG index) override { return Record("SetMonitoredAudience", index); }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return Record("ShowHelp", ""); }
  HRESULT STDMETHODCALLTYPE ShowAbout(LONG_PTR) override { return Record("ShowAbout", ""); }
  HRESULT STDMETHODCALLTYPE ShowLog() override { return Record("ShowLog", ""); }
  HRESULT STDMETHODCALLTYPE ShowJobSettings() override { return Record("ShowJobSettings", ""); }
  HRESULT STDMETHODCALLTYPE ShowSourceProperties() override { return Record("ShowSourceProperties", ""); }
  HRESULT STDMETHODCALLTYPE ShowUpgradeNotification() override { return Record("ShowUpgradeNotification", ""); }
  HRESULT STDMETHODCALLTYPE ReleaseCaptureDevices() override { return Record("ReleaseCaptureDevices", ""); }
  HRESULT STDMETHODCALLTYPE ClearPendingJobs() override { return Record("ClearPendingJobs", ""); }
  HRESULT STDMETHODCALLTYPE InterruptJob(LONG index) override { return Record("InterruptJob", index); }
  // The answer comes from the test and the job list stays as it was, even on success.
  HRESULT STDMETHODCALLTYPE CloseAllJobs() override {
    Record("CloseAllJobs", "");
    return closeAllResult;
  }
  HRESULT STDMETHODCALLTYPE AddInputFile(const char* path, LONG) override { return Record("AddInputFile", path); }
  HRESULT STDMETHODCALLTYPE AddDestinationFile(const char* path, LONG*) override {
    return Record("AddDestinationFile", path);
  }
  HRESULT STDMETHODCALLTYPE OpenJobFile(const char* path, LONG*, LONG notify, const char*) override {
    // Logged before the path is checked, so failed attempts appear as well. The LONG pointer is
    // never written; a caller finds the new job at the end of the list.
    Record("OpenJobFile", std::string(path) + " " + std::to_string(notify));
    if (unreadable.count(path)) return E_FAIL;
    AddJob(kJobReady);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddInputFileAsJob(const char* path, LONG index, LONG, LONG_PTR) override {
    // The index only goes into the log. The job is appended at the end, whatever index was asked
    // for.
    Record("AddInputFileAsJob", std::string(path) + " " + std::to_string(index));
    if (unreadable.count(path)) return E_FAIL;
    AddJob(kJobReady);
    return S_OK;
  }
  // The pointer belongs to the map entry, so it holds only until that job's name is changed or
  // removed. An index without a name gives "", never null.
  const char* STDMETHODCALLTYPE GetJobFileName(LONG index) override {
    const auto found = fileNames.find(index);
    return found == fileNames.end() ? "" : found->second.c_str();
  }
  HRESULT STDMETHODCALLTYPE SaveJobAs(LONG index, const char* path) override {
    Record("SaveJobAs", std::to_string(index) + " " + path);
    // After a successful save GetJobFileName answers with the new path; a failing saveResult
    // leaves the old name in place.
    if (SUCCEEDED(saveResult)) fileNames[index] = path;
    return saveResult;
  }
  HRESULT STDMETHODCALLTYPE SerializeJob(LONG index) override { return Record("SerializeJob", index); }
  HRESULT STDMETHODCALLTYPE StartEncoding(LONG index) override { return Record("StartEncoding", index); }
  HRESULT STDMETHODCALLTYPE QueueJob(LONG index) override { return Record("QueueJob", index); }
  HRESULT STDMETHODCALLTYPE DequeueJob(LONG index) override { return Record("DequeueJob", index); }
  HRESULT STDMETHODCALLTYPE StopJob(LONG index) override { return Record("StopJob", index); }
  HRESULT STDMETHODCALLTYPE DuplicateJob(LONG index) override { return Record("DuplicateJob", index); }
  HRESULT STDMETHODCALLTYPE CreateDefaultJob(LONG notify) override { return Record("CreateDefaultJob", notify); }
  HRESULT STDMETHODCALLTYPE SelectDestination(LONG index) override { return Record("SelectDestination", index); }
  HRESULT STDMETHODCALLTYPE RemoveDestination(LONG index) override { return Record("RemoveDestination", index); }
  HRESULT STDMETHODCALLTYPE SetInputMonitor(LONG on) override { return Record("SetInputMonitor", on); }
  HRESULT STDMETHODCALLTYPE SetOutputMonitor(LONG on) override { return Record("SetOutputMonitor", on); }
  HRESULT STDMETHODCALLTYPE SetAudioMonitor(LONG on) override { return Record("SetAudioMonitor", on); }
  HRESULT STDMETHODCALLTYPE SetAudioMonitorForPass(LONG on) override { return Record("SetAudioMonitorForPass", on); }
  HRESULT STDMETHODCALLTYPE RefreshInputPreview(LONG_PTR value) override {
    return Record("RefreshInputPreview", static_cast<LONG>(value));
  }

  HRESULT STDMETHODCALLTYPE SelectJobs(const LONG* indices, LONG count, LONG) override {
    // Replaces the old selection, and a count of 0 clears it. Sorting restores the ascending order
    // that GetSelectedJobs relies on. The log shows only how many jobs were selected; which ones
    // is read from the field.
    selection.assign(indices, indices + count);
    std::sort(selection.begin(), selection.end());
    return Record("SelectJobs", count);
  }
  // The indices are logged in the order given, so a test can check that order too. Neither jobs
  // nor selection changes.
  HRESULT STDMETHODCALLTYPE RemoveJobs(LONG count, const LONG* indices, LONG, LONG) override {
    std::string list;
    for (LONG i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(indices[i]);
    Record("RemoveJobs", list.c_str());
    return removeResult;
  }
  LONG STDMETHODCALLTYPE GetSelectedJobCount() override { return static_cast<LONG>(selection.size()); }
  HRESULT STDMETHODCALLTYPE GetSelectedJobs(LONG* indices, LONG* count) override {
    // As the product writes them: the first selected job last.
    const LONG written = std::min<LONG>(*count, static_cast<LONG>(selection.size()));
    for (LONG i = 0; i < written; ++i) indices[written - 1 - i] = selection[i];
    *count = written;
    return S_OK;
  }
  // Index 0 is a real job, hence the test for 0 or more.
  LONG STDMETHODCALLTYPE IsEncoding() override { return encoding >= 0 ? 1 : 0; }
  // More than one job waits, or one encodes.
  LONG STDMETHODCALLTYPE IsQueueBusy() override {
    // With encoding at -1, one queued job gives a count of 1 and the answer 0; two queued jobs, or
    // one queued and one in the encoding state, give 2 and the answer 1.
    const auto waiting = std::count_if(jobs.begin(), jobs.end(), [](const auto& job) {
      return job->state == kJobQueued || job->state == kJobEncoding;
    });
    return encoding >= 0 || waiting > 1 ? 1 : 0;
  }
  HRESULT STDMETHODCALLTYPE GetEncodingJobIndex(LONG* index) override {
    if (encoding < 0) return E_FAIL;
    *index = encoding;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetJobState(LONG index) override {
    // The sign is tested before the cast, since -1 as size_t would be huge. An index outside the
    // list answers 0 instead of failing.
    return index >= 0 && static_cast<size_t>(index) < jobs.size() ? jobs[index]->state : 0;
  }
  LONG STDMETHODCALLTYPE GetStartRequested(LONG index) override {
    return index >= 0 && static_cast<size_t>(index) < jobs.size() ? jobs[index]->startRequested : 0;
  }
  // The record stays owned by jobs, so the caller must not delete it or use it after the job is
  // taken out of the list.
  HRESULT STDMETHODCALLTYPE GetJobRecord(LONG index, JobRecord** record) override {
    *record = index >= 0 && static_cast<size_t>(index) < jobs.size() ? jobs[index].get() : nullptr;
    return *record ? S_OK : E_FAIL;
  }

 private:
  // The space is added even for an empty argument, so a comparison with a whole line needs
  // "ShowHelp " and not "ShowHelp". Text arguments become a std::string on the way in and must not
  // be null.
  HRESULT Record(const char* call, const std::string& argument) {
    calls.push_back(std::string(call) + " " + argument);
    return S_OK;
  }
  HRESULT Record(const char* call, LONG argument) { return Record(call, std::to_string(argument)); }
};
