// The job list: new jobs (from the default job file or from defaults),
// duplicates, removal, closing every job, and the queries the window
// managers ask of the list.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "EngineLog.h"
#include "engine/EngineHelpers.h"
#include "engine/JobBags.h"
#include "engine/JobNames.h"
#include "engine/JobQueries.h"
#include "engine/JobSnapshots.h"
#include "engine/JobOutputRules.h"
#include "engine/KestrinProduct.h"
#include "engine/LevelMeterSkipVisitor.h"
#include "engine/PrefilterRecords.h"
#include "kestrin/CloseWarningManagerFace.h"

namespace {

constexpr char kDefaultJobBackup[] = ".\\backup\\default.ctjf";

// The test is a real open: a file that exists but may not be read, or that another process holds
// open for writing, counts as not there. CreateDefaultJob then builds a job from defaults.
bool CanRead(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool IsBusyState(LONG state) { return state == kJobQueued || state == kJobEncoding || state == kJobState7; }

}  // namespace

InterfacePtr<IKestrinMainWindowManager> CKestrinProduct::MainManager() {
  return managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
}

// The session-end questions go to a second interface of the main window manager. The result is
// unset when there is no manager or it lacks that interface, so callers test IsSet first.
InterfacePtr<ISessionEnd> CKestrinProduct::MainSessionEnd() {
  InterfacePtr<ISessionEnd> face;
  if (const auto manager = MainManager(); manager.IsSet()) face.QueryFrom(manager.Get());
  return face;
}

// The list is copied under the lock so that callers can walk it, and call out, without holding
// jobsLock_. The pointers own nothing: once RemoveJobs has destroyed a record, its pointer in such
// a copy dangles.
std::vector<JobRecord*> CKestrinProduct::JobPointers() {
  std::lock_guard<std::mutex> guard(jobsLock_);
  std::vector<JobRecord*> jobs;
  for (const auto& job : jobs_) jobs.push_back(job.get());
  return jobs;
}

// Compares addresses only and never reads the record, so a pointer to a job already removed just
// gives -1. An index found here holds until a removal shifts the jobs behind it.
LONG CKestrinProduct::IndexOf(JobRecord* job) {
  std::lock_guard<std::mutex> guard(jobsLock_);
  for (size_t i = 0; i < jobs_.size(); ++i) {
    if (jobs_[i].get() == job) return static_cast<LONG>(i);
  }
  return -1;
}

void CKestrinProduct::DetachEvents(JobRecord* job) {
  InterfacePtr<IUnknown> source;
  InterfacePtr<IStatusEventSource> events;
  if (job->sdkJob.IsSet() && notifications_.IsSet() && SUCCEEDED(job->sdkJob->GetEventSource(source.Receive())) &&
      SUCCEEDED(events.QueryFrom(source.Get()))) {
    notifications_->RemoveSource(events.Get());
  }
}

// Both calls take a begin and end pointer; an empty list passes two equal pointers and so shows no
// jobs.
void CKestrinProduct::ShowWholeJobList() {
  auto main = MainManager();
  if (!main.IsSet()) return;
  const std::vector<JobRecord*> jobs = JobPointers();
  main->ShowJobs(jobs.data(), jobs.data() + jobs.size(), 0);
  main->SetJobList(jobs.data(), jobs.data() + jobs.size());
}

// The default job file is tried first. Only when it cannot be read is a job built by the factory;
// a file that can be read but fails to open returns its error, without falling back. Both ways end
// with the new job selected.
HRESULT CKestrinProduct::CreateDefaultJob(LONG notify) {
  std::lock_guard<RecursiveMutex> creating(jobCreation_);
  ENGINE_LOG(kLogDiagnostic, "Creating new job.");
  if (CanRead(kDefaultJobFile)) {
    const std::string name = NextUntitledName();
    LONG index = -1;
    const HRESULT hr = OpenJobFile(kDefaultJobFile, &index, notify, name.c_str());
    if (FAILED(hr)) return hr;
    // With no file name, SaveBeforeClosing asks for a path and does not write over the default job
    // file.
    Job(index)->fileName.clear();  // untitled
    // The new job is the one worked on next, as on the defaults path: the
    // callers that made it for an input add that input to the selection.
    SelectJobs(&index, 1, notify);
    if (notify) views_->RefreshJobViewsForSelection();
    return S_OK;
  }
  ENGINE_LOG(kLogWarning, "Couldn't find default job file %s. Using defaults.", kDefaultJobFile);
  if (!jobFactory_.IsSet()) return E_FAIL;
  // The record belongs to this function until AddJob takes it, so a failure in a step below frees
  // it and leaves the job list as it was.
  auto record = std::make_unique<JobRecord>();
  InterfacePtr<IUnknown> made;
  InterfacePtr<IUnknown> profileObject;
  InterfacePtr<IKVMediaProfile> profile;
  // Each step runs only if those before it succeeded, so hr keeps the first failure.
  HRESULT hr = jobFactory_->CreateInstance(CLSID_KVJob, made.Receive());
  if (SUCCEEDED(hr)) hr = record->sdkJob.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = jobFactory_->CreateFromProperties(CLSID_KVMediaProfile, nullptr, profileObject.Receive(), 1, 0);
  if (SUCCEEDED(hr)) hr = profile.QueryFrom(profileObject.Get());
  if (SUCCEEDED(hr)) hr = record->sdkJob->SetMediaProfile(profile.Get());
  if (FAILED(hr)) return hr;
  record->sdkJob->SetString("name", NextUntitledName().c_str());
  const LONG index = AddJob(std::move(record));
  SelectJobs(&index, 1, notify);
  if (notify) {
    ShowWholeJobList();
    views_->RefreshJobViewsForSelection();
  }
  return S_OK;
}

// The copy is made by writing the source job to a temporary file and opening that file as a new
// job. It therefore holds what the job file format carries, not the source record's run state.
HRESULT CKestrinProduct::DuplicateJob(LONG index) {
  JobRecord* source = Job(index);
  if (!source || !source->sdkJob.IsSet()) return E_FAIL;
  char temp[32];
  std::snprintf(temp, sizeof temp, "%u.tmp", static_cast<unsigned>(std::time(nullptr)));
  HRESULT hr = SaveJobFile(source->sdkJob.Get(), temp);
  LONG added = -1;
  if (SUCCEEDED(hr)) hr = OpenJobFile(temp, &added, 1, nullptr);
  // The temporary file goes on every path, also after a partial write.
  DeleteFileA(temp);
  if (FAILED(hr)) return hr;
  JobRecord* copy = Job(added);
  // The copy must not stay tied to the temporary file, which is gone by now. An empty name makes
  // its first save on closing ask for a path.
  copy->fileName.clear();
  const std::string name = DuplicateJobName(StoredJobName(*source), JobNames());
  copy->sdkJob->SetString("name", name.c_str());
  views_->RefreshJobViews(added);
  return S_OK;
}

// States and workerJob_ are read under the queue's mutex, so the caller must not hold it already.
// The worker's current job counts as busy whatever its state says.
bool CKestrinProduct::AnyJobBusy(const std::vector<JobRecord*>& jobs) {
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  return std::any_of(jobs.begin(), jobs.end(),
                     [this](JobRecord* job) { return IsBusyState(job->state) || job == workerJob_; });
}

HRESULT CKestrinProduct::SaveBeforeClosing(JobRecord* job) {
  // A job that has a file is saved there without a question. An untitled one asks for a path,
  // offering the stored name, and any result but S_OK fails the save and with it the close.
  std::string path = job->fileName;
  if (path.empty() && AskSaveFile("Save Job File", "Morvane Kestrin Job Files (*.ctjf):*.ctjf:0", std::string(),
                                  StoredJobName(*job), &path) != S_OK) {
    return E_FAIL;
  }
  // The file keeps the name the user gave the job; the job then goes by its
  // file's.
  const HRESULT hr = WriteJob(*job, path, false);
  if (FAILED(hr)) return hr;
  job->sdkJob->SetString("name", FileTitle(path).c_str());
  if (auto main = MainManager(); main.IsSet()) main->AddRecentJob(job->fileName.c_str());
  return S_OK;
}

// Walks the jobs in order, skips the unchanged ones and saves as the answers come. A cancel stops
// the walk, but jobs saved before it stay saved. S_OK means that nothing stands in the way of
// closing.
HRESULT CKestrinProduct::AskAndSaveChanged(const std::vector<JobRecord*>& jobs, bool several) {
  auto warning = managers_.Get<IKestrinCloseWarningWindowManager>(ManagerSlot::kCloseWarn);
  LONG standing = -1;  // "all" or "none" answered: no more questions
  for (JobRecord* job : jobs) {
    if (!JobChangedSinceSnapshot(*job)) continue;
    // Without a close warning nobody can be asked: nothing is closed.
    const LONG answer = standing >= 0 ? standing : warning.IsSet() ? warning->Ask(job, several ? 1 : 0) : kCloseCancel;
    if (answer == kCloseSaveAll || answer == kCloseDontSaveAll) standing = answer;
    if (answer == kCloseSave || answer == kCloseSaveAll) {
      // A job that could not be saved is not closed either.
      if (FAILED(SaveBeforeClosing(job))) return E_FAIL;
    } else if (answer != kCloseDontSave && answer != kCloseDontSaveAll) {
      // Cancel and any answer not known here both stop the close, so an unexpected value does not
      // lose changes.
      return E_FAIL;
    }
  }
  return S_OK;
}

// Indices are turned into records before anything is erased, because each erase shifts those
// behind it: after job 1 goes, the job that was at 2 is at 1. Busy jobs make the whole call fail
// with nothing removed.
HRESULT CKestrinProduct::RemoveJobs(LONG count, const LONG* indices, LONG askToSave, LONG notify) {
  if (count < 0 || (count > 0 && !indices)) return E_INVALIDARG;
  std::lock_guard<RecursiveMutex> creating(jobCreation_);
  // Each listed job once, by its record: an index given twice or out of
  // range removes nothing more.
  std::vector<JobRecord*> listed;
  for (LONG i = 0; i < count; ++i) {
    JobRecord* job = Job(indices[i]);
    if (job && std::find(listed.begin(), listed.end(), job) == listed.end()) listed.push_back(job);
  }
  // The worker and the notification thread read a queued or encoding job's
  // record: it stays until its run is over.
  if (AnyJobBusy(listed)) return E_FAIL;
  // The questions can stay open for a while, and a job may be queued meanwhile, so the busy check
  // is made again after them.
  if (askToSave && (FAILED(AskAndSaveChanged(listed, listed.size() > 1)) || AnyJobBusy(listed))) return E_FAIL;
  const LONG firstListed = listed.empty() ? -1 : IndexOf(listed.front());

  // The selection holds indices, so it is cleared while they still fit the list and the selected
  // job's record still exists for its devices to be handed back. It also keeps the SelectJobs call
  // below from returning early when the same index now means another job.
  SelectJobs(nullptr, 0, notify);
  for (JobRecord* job : listed) {
    DetachEvents(job);
    {
      // A dequeued job may still have entries the worker has not reached.
      std::lock_guard<std::mutex> guard(queue_.Mutex());
      queue_.Forget(job);
    }
    if (job->sdkJob.IsSet()) devices_.RemoveOwner(job->sdkJob.Get());
    // Declared outside the locked block, so the record and its SDK job are destroyed after
    // jobsLock_ is let go.
    std::unique_ptr<JobRecord> removed;
    {
      std::lock_guard<std::mutex> guard(jobsLock_);
      // The search starts afresh for each job because earlier erases moved the rest. It relies on
      // listed having no duplicates: a second search for the same record would give end(), which
      // the next line would dereference.
      auto place = std::find_if(jobs_.begin(), jobs_.end(), [job](const auto& held) { return held.get() == job; });
      removed = std::move(*place);
      jobs_.erase(place);
    }
  }
  const LONG remaining = JobCount();
  // An emptied list is always shown, even if the caller passed 0 for notify.
  if (remaining == 0) {
    SelectJobs(nullptr, 0, 1);
    ShowWholeJobList();
  } else if (firstListed >= 0) {
    // The job that moved into the first listed one's place is selected, or the last one left.
    // Removing index 3 of four jobs leaves three, so min(3, 2) selects index 2.
    const LONG select = std::min(firstListed, remaining - 1);
    SelectJobs(&select, 1, notify);
  }
  if (notify) views_->RefreshJobViewsForSelection();
  return S_OK;
}

// Everything that can be refused comes first. Until closing_ is set the call can still fail and
// leave the jobs open; after that the windows, the host connection and the devices are taken down
// and the shutdown starts.
HRESULT CKestrinProduct::CloseAllJobs() {
  const std::vector<JobRecord*> jobs = JobPointers();
  const HRESULT asked = sessionEnding_ ? S_OK : AskAndSaveChanged(jobs, jobs.size() >= 2);
  // Done on a cancel too: jobs saved before it have taken their file's name, which the views must
  // show.
  views_->RefreshJobViewsForSelection();
  if (FAILED(asked)) return E_FAIL;
  // Set before the teardown, so that a session-end query arriving during it is answered without
  // new questions.
  closing_ = true;
  SelectJobs(nullptr, 0, 1);
  OpenWindow(kWindowOutputs);
  views_->CloseOutputs();
  views_->StopPreviews();
  for (JobRecord* job : jobs) DetachEvents(job);
  // Each dialog window holds the product locked: closed while the product
  // still hears the host's unlocks, or the shutdown's unlock is never the last.
  windows_.CloseDialogs();
  DisconnectFromHost();
  cursorService_.Release();
  devices_.Clear();
  return StartShutdown();
}

// The answer is in *allow; a refusal still returns S_OK. When the end is allowed, a snapshot of
// each job is kept, which ChangedSinceAllowed later compares with the job's state at that time.
HRESULT CKestrinProduct::QueryEndSession(BOOL* allow) {
  if (!allow) return E_POINTER;
  // A close whose questions were answered is under way: nothing to ask.
  if (closing_) {
    *allow = TRUE;
    return S_OK;
  }
  // The main window's question about an encoding job first, as its close
  // asks it before the save questions.
  const auto main = MainSessionEnd();
  if (main.IsSet() && SUCCEEDED(main->QueryEndSession(allow)) && !*allow) return S_OK;
  const std::vector<JobRecord*> jobs = JobPointers();
  askingSessionEnd_ = true;
  const HRESULT asked = AskAndSaveChanged(jobs, jobs.size() >= 2);
  askingSessionEnd_ = false;
  views_->RefreshJobViewsForSelection();
  *allow = SUCCEEDED(asked) ? TRUE : FALSE;
  // After a refused save question the list stays empty, so no earlier permission lives on.
  allowedJobs_.clear();
  for (JobRecord* job : jobs) {
    if (*allow) allowedJobs_.emplace_back(job, InterfacePtr<IUnknown>(TakeJobSnapshot(job->sdkJob.Get()).Get()));
  }
  return S_OK;
}

// Tells whether the permission given by QueryEndSession still fits: the main window may report a
// change, or the jobs may differ in number, order, identity or content.
HRESULT CKestrinProduct::ChangedSinceAllowed(BOOL* changed) {
  if (!changed) return E_POINTER;
  // A close whose questions were answered is under way: nothing to ask.
  *changed = FALSE;
  if (closing_) return S_OK;
  if (const auto main = MainSessionEnd(); main.IsSet()) main->ChangedSinceAllowed(changed);
  const std::vector<JobRecord*> jobs = JobPointers();
  // The count is compared first, which also keeps the index into allowedJobs_ within range. With
  // two jobs allowed and three now open, the answer is TRUE without looking at a snapshot.
  bool differs = *changed || jobs.size() != allowedJobs_.size();
  for (size_t i = 0; !differs && i < jobs.size(); ++i) {
    differs = jobs[i] != allowedJobs_[i].first || JobChangedSince(*jobs[i], allowedJobs_[i].second);
  }
  *changed = differs ? TRUE : FALSE;
  return S_OK;
}

HRESULT CKestrinProduct::EndSession(BOOL ending) {
  // Ending, asked or not (a forced end), the close asks nothing and saves
  // no job the user was not asked about; the main window starts it.
  sessionEnding_ = ending != FALSE;
  if (const auto main = MainSessionEnd(); main.IsSet()) main->EndSession(ending);
  return S_OK;
}

LONG CKestrinProduct::GetSelectedJobCount() {
  std::lock_guard<std::mutex> guard(jobsLock_);
  return static_cast<LONG>(selection_.size());
}

// On entry *count is the room in indices, on return the number written. A count of zero or less
// needs no array and comes back as 0.
HRESULT CKestrinProduct::GetSelectedJobs(LONG* indices, LONG* count) {
  if (!count || (*count > 0 && !indices)) return E_POINTER;
  std::lock_guard<std::mutex> guard(jobsLock_);
  // The caller's room may be smaller than the selection: its first entries,
  // the first selected job last.
  const LONG written = std::clamp<LONG>(*count, 0, static_cast<LONG>(selection_.size()));
  // Filled from the back: with selection 2, 5, 7 and room for two, indices becomes 5, 2.
  for (LONG i = 0; i < written; ++i) indices[written - 1 - i] = selection_[i];
  *count = written;
  return S_OK;
}

LONG CKestrinProduct::IsJobSelected(LONG index) {
  std::lock_guard<std::mutex> guard(jobsLock_);
  return std::find(selection_.begin(), selection_.end(), index) != selection_.end() ? 1 : 0;
}

// With several jobs selected this speaks for the one with the lowest index, as SelectJobs keeps
// the selection sorted.
LONG CKestrinProduct::IsSelectedJobEncoding() {
  LONG first = -1;
  {
    std::lock_guard<std::mutex> guard(jobsLock_);
    if (!selection_.empty()) first = selection_.front();
  }
  JobRecord* job = Job(first);
  return job && job->state == kJobEncoding ? 1 : 0;
}

// Only the head of the queue can be the encoding job. The queue's mutex is released before IndexOf
// takes jobsLock_, so the two are not held together; a job removed in between ends in the error
// below.
HRESULT CKestrinProduct::GetEncodingJobIndex(LONG* index) {
  if (!index) return E_POINTER;
  JobRecord* head = nullptr;
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    const auto entry = queue_.Head();
    if (!entry || entry->job->state != kJobEncoding) return E_FAIL;
    head = entry->job;
  }
  const LONG found = IndexOf(head);
  if (found < 0) {
    ENGINE_LOG(kLogError1, "Currently encoding job not found in job list");
    return E_FAIL;
  }
  *index = found;
  return S_OK;
}

LONG CKestrinProduct::GetJobState(LONG index) {
  JobRecord* job = Job(index);
  return job ? job->state : 0;
}

LONG CKestrinProduct::GetStartRequested(LONG index) {
  JobRecord* job = Job(index);
  return job ? job->startRequested : 0;
}

// The text belongs to the job's record: the pointer is good only until the file name changes or
// the job is removed.
const char* CKestrinProduct::GetJobFileName(LONG index) {
  JobRecord* job = Job(index);
  return job ? job->fileName.c_str() : "";
}

LONG CKestrinProduct::IsEncoding() {
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  const auto head = queue_.Head();
  return head && head->job->state == kJobEncoding ? 1 : 0;
}

// Two or more entries count as busy whatever their state; a single one only while it encodes. The
// lock must end before IsEncoding, which takes the same non-recursive mutex.
LONG CKestrinProduct::IsQueueBusy() {
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    if (queue_.Size() > 1) return 1;
  }
  return IsEncoding();
}

LONG CKestrinProduct::SelectedJobHasAudiences() {
  JobRecord* job = SelectedJob();
  return job && JobAudienceCount(job) > 0 ? 1 : 0;
}

LONG CKestrinProduct::CountSelectedFileDestinations() {
  return CountDestinationsOf(SelectedJob(), {"fileDestination"});
}

LONG CKestrinProduct::CountSelectedServerDestinations() {
  return CountDestinationsOf(SelectedJob(), kServerTypes);
}

LONG CKestrinProduct::GetInputCount(LONG index) {
  JobRecord* job = Job(index);
  return job ? static_cast<LONG>(job->inputs.size()) : 0;
}

HRESULT CKestrinProduct::GetJobRecord(LONG index, JobRecord** record) {
  if (!record) return E_POINTER;
  *record = Job(index);
  return *record ? S_OK : E_FAIL;
}

LONG CKestrinProduct::RestoreDefaultJob() { return CopyFileOverwrite(kDefaultJobFile, kDefaultJobBackup) ? 1 : 0; }

LONG CKestrinProduct::CanEditSelectedJob() {
  JobRecord* job = SelectedJob();
  if (!job) return 1;
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  // A range test, so it depends on the numeric order of the state constants: a new state placed
  // between these two would block editing as well.
  if (job->state >= kJobQueued && job->state <= kJobState7) return 0;
  for (const JobOutputState& output : job->outputStates) {
    // Outputs in states 1 to 4 block editing even when the job's own state does not. State 6,
    // which makes a job not ready, still lets the user edit.
    if (output.state >= 1 && output.state <= 4) return 0;
  }
  return 1;
}

HRESULT CKestrinProduct::ShowJobSettings() {
  ShowManager(kWindowJobSettings, ManagerSlot::kJobSettings);
  return S_OK;
}

// Copies the selected job through a temporary file, as DuplicateJob does, then cuts its
// destinations down to one file named after the input. It does not select the clone; *index tells
// the caller where it is.
HRESULT CKestrinProduct::CloneSelectedJobForInput(const char* path, LONG* index) {
  JobRecord* source = SelectedJob();
  if (!source || !source->sdkJob.IsSet()) return E_FAIL;
  std::string folder;
  if (preferences_.IsSet()) preferences_->GetString("Preferences", "tempDir", &folder);
  char temp[MAX_PATH];
  std::snprintf(temp, sizeof temp, "%s%cjob%d.ctjf", folder.c_str(), '\\', static_cast<int>(std::time(nullptr)));
  const std::string name = NextUntitledName();
  HRESULT hr = SaveJobFile(source->sdkJob.Get(), temp);
  if (SUCCEEDED(hr)) hr = OpenJobFile(temp, index, 0, name.c_str());
  DeleteFileA(temp);
  if (FAILED(hr)) return hr;
  JobRecord* clone = Job(*index);
  clone->fileName.clear();
  // Only the last file destination stays, renamed after the input.
  InterfacePtr<IKVMediaProfile> profile;
  // The clone is already in the list at this point, so it counts as made even if its destinations
  // cannot be adjusted.
  if (FAILED(clone->sdkJob->GetMediaProfile(0, profile.Receive()))) return S_OK;
  bool kept = false;
  // Runs from the last destination to the first, so a removal does not shift those still to come.
  // With file, server, file, the third is kept and the second and first are removed.
  for (ULONG i = profile->GetDestinationCount(); i > 0; --i) {
    InterfacePtr<ITypedPropertyBag> destination;
    if (FAILED(profile->GetDestination(i - 1, destination.Receive()))) continue;
    if (!kept && BagString(destination.Get(), "pluginType") == "fileDestination") {
      kept = true;
      // Beside the input, with the extension the job's audiences ask for.
      const std::string output = NormalizedOutputNameOf(clone->sdkJob.Get(), AutoOutputPath(path, true, ""));
      destination->SetString("filename", output.c_str());
      destination->SetString("name", FileNameOf(output).c_str());
      std::string tempDir;
      if (preferences_.IsSet() && SUCCEEDED(preferences_->GetString("paths", "tempDir", &tempDir))) {
        destination->SetString("tempDir", tempDir.c_str());
      }
      continue;
    }
    // outputs and outputStates run parallel to the profile's destinations, so the same position
    // leaves all three. The record's two lists change under the queue's mutex.
    profile->RemoveDestination(i - 1);
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    if (i - 1 < clone->outputs.size()) {
      clone->outputs.erase(clone->outputs.begin() + (i - 1));
      clone->outputStates.erase(clone->outputStates.begin() + (i - 1));
    }
  }
  clone->fields[3] = 0;
  return S_OK;
}

// A valid index adds the input to that job. Otherwise a job is made first: a clone when exactly
// one job is selected, else a default job. The created and cloned flags let a failure undo just
// what this call made.
HRESULT CKestrinProduct::AddInputFileAsJob(const char* path, LONG index, LONG notify, LONG_PTR) {
  if (!path) return E_POINTER;
  const std::vector<LONG> previous = Selection();
  bool created = false;
  bool cloned = false;
  if (!Job(index)) {
    HRESULT hr;
    if (previous.size() == 1) {
      hr = CloneSelectedJobForInput(path, &index);
      cloned = SUCCEEDED(hr);
    } else {
      hr = CreateDefaultJob(1);
      // CreateDefaultJob does not report an index, so the new job is taken to be the last in the
      // list.
      index = JobCount() - 1;
    }
    if (FAILED(hr)) return hr;
    created = true;
  }
  ENGINE_LOG(kLogDiagnostic, "Adding input file %s", path);
  JobRecord* job = Job(index);
  if (!job || !job->sdkJob.IsSet()) {
    ENGINE_LOG(kLogError1, "Tried to add input to non-existant job");
    return E_FAIL;
  }
  InterfacePtr<ITypedPropertyBag> settings;
  InterfacePtr<IKVFilterChain> input;
  HRESULT hr = NewBag(&settings);
  if (SUCCEEDED(hr)) hr = settings->SetString("pluginType", "avFileInput");
  if (SUCCEEDED(hr)) hr = settings->SetString("filename", path);
  if (SUCCEEDED(hr)) hr = NewInput(settings.Get(), &input);
  const std::string status = input.IsSet() ? BagString(input.Get(), "Status") : std::string();
  // A file that holds no media is no input for a job made for it.
  if (SUCCEEDED(hr) && (status == "Error" || status == "initializationFailed")) hr = E_FAIL;
  if (SUCCEEDED(hr)) {
    // The prefilters stay with the job, but for the old picture's cropping.
    InterfacePtr<IKVFilterChain> old;
    if (SUCCEEDED(InputChain(job->sdkJob.Get(), old.Receive()))) CopyPrefilters(old.Get(), input.Get());
    // Has to follow the copy, which would otherwise bring the old cropping back in. The chain is
    // completed before SetInput puts it into the job.
    RemoveAllPrefilters(input.Get(), "qm-prefilter-inputcropping");
    AddDefaultAudioGain(input.Get(), 0.0);
    hr = job->sdkJob->SetInput(input.Get());
  }
  if (SUCCEEDED(hr)) {
    SetJobInput(job, input.Get());
    // A clone normally brings its renamed destination along; an output is derived from the input
    // only for a job without any.
    if (job->outputs.empty()) AddOutputFileFromInput(job, path);
    views_->ReevaluateJobReadiness(index, notify != 0);
    if (notify) {
      views_->DestinationList();
      views_->RefreshJobViews(index);
      views_->ShowJobOutputs(job);
    }
    return S_OK;
  }
  // A job made for this file goes again without a save question; one that existed before stays in
  // the list. RemoveJobs runs without notifying, so the list is shown explicitly, and after a
  // clone the former selection comes back.
  if (created) {
    const LONG last = JobCount() - 1;
    RemoveJobs(1, &last, 0, 0);
    ShowWholeJobList();
    if (cloned) SelectJobs(previous.data(), static_cast<LONG>(previous.size()), 1);
  }
  if (auto main = MainManager(); main.IsSet()) {
    const std::string text = "The file " + std::string(path) +
                             " does not contain recognized data for encoding.  See log for details.";
    main->ShowErrorText(text.c_str());
  }
  return hr;
}
