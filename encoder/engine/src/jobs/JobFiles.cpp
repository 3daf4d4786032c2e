// Job files: opening one into a new job (with the checks of what it holds),
// the job file name and the name it gives, saving, and the default job file.
#include <sys/stat.h>

#include <cstring>

#include "EngineLog.h"
#include "engine/EngineHelpers.h"
#include "engine/JobNames.h"
#include "engine/JobOutputRules.h"
#include "engine/JobQueries.h"
#include "engine/JobSnapshots.h"
#include "engine/KestrinProduct.h"
#include "engine/LevelMeterSkipVisitor.h"
#include "engine/PrefilterRecords.h"
#include "engine/ProductDialogs.h"
#include "engine/UnrecognizedFilters.h"
#include "jobmodel/SettingsFiles.h"

namespace {

// Job message codes.
constexpr LONG kNoUsableData = static_cast<LONG>(0x80000000);
// These values equal the input codes in JobInputs.cpp, so a message put on while loading goes away
// once the job is given an input that works.
constexpr LONG kInputNotFound = static_cast<LONG>(0x80000001);
constexpr LONG kOutputUnusable = static_cast<LONG>(0x80000002);

// A folder of that name does not count as a file.
bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsServerType(const std::string& type) {
  return type == "k4PushServer" || type == "pushServer" || type == "pullServer" || type == "mediaSinkDestination";
}

}  // namespace

// Makes an empty job and loads the file into it; job and file are two interfaces of the same
// object. The input's prefilters and each destination's postfilters are then checked for
// unrecognized filters, and a failed check ends the loading. job may be set even when the call
// fails, so callers go by the result.
HRESULT CKestrinProduct::LoadJobObject(const char* path, const char* jobName, InterfacePtr<IKVJob>& job) {
  if (!jobFactory_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKestrinSettingsFile> file;
  HRESULT hr = jobFactory_->CreateInstance(CLSID_KVJob, made.Receive());
  if (SUCCEEDED(hr)) hr = job.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = file.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = file->Load(path, 0);
  if (FAILED(hr)) return hr;
  const auto ask = [this](const char* caption, const char* text) { return AskYesNo(Context(), caption, text); };
  InterfacePtr<IKVFilterChain> chain;
  if (SUCCEEDED(InputChain(job.Get(), chain.Receive()))) {
    hr = CheckUnrecognizedFilters(chain.Get(), jobName, FilterKind::kPrefilter, ask);
    if (FAILED(hr)) return hr;
  }
  for (const auto& destination : JobDestinations(job.Get())) {
    InterfacePtr<IKVFilterChain> postfilters;
    // A destination without a filter chain has nothing to check and does not stop the others.
    if (FAILED(postfilters.QueryFrom(destination.Get()))) continue;
    hr = CheckUnrecognizedFilters(postfilters.Get(), jobName, FilterKind::kPostfilter, ask);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Loads the file first and adds a job to the list only when that worked, so a failed load leaves
// the list as it was. The index is handed out as soon as the job is added.
HRESULT CKestrinProduct::OpenJobFile(const char* path, LONG* index, LONG notify, const char* name) {
  if (!path) return E_POINTER;
  // Held to the end, so that a second file being opened cannot collect the job names between this
  // job's name check and its naming.
  std::lock_guard<RecursiveMutex> creating(jobCreation_);
  ENGINE_LOG(kLogDiagnostic, "Opening job file %s.", path);
  const std::string logName = name ? std::string(name) : FileTitle(path);
  NameLogThread(logName.c_str(), GetCurrentThreadId());

  InterfacePtr<IKVJob> sdkJob;
  const HRESULT hr = LoadJobObject(path, logName.c_str(), sdkJob);
  if (FAILED(hr)) {
    // Also shown in the status pane: a job file that does not open must
    // not pass unnoticed, whoever asked for it.
    ENGINE_LOG(kLogError, "Failed to load the job file %s.", path);
    if (auto main = MainManager(); main.IsSet()) {
      main->ShowErrorText(FillIn("Failed to load the job file %s.", path).c_str());
    }
    return hr;
  }

  auto record = std::make_unique<JobRecord>();
  // The record moves into the list below; this pointer goes on naming the same object, which the
  // list then owns.
  JobRecord* job = record.get();
  job->sdkJob = sdkJob;
  NormalizeOutputExtensions(sdkJob.Get());
  job->state = kJobNew;
  InterfacePtr<ITypedPropertyBag> input;
  if (SUCCEEDED(sdkJob->GetInput(input.Receive())) && input.IsSet()) job->inputs.push_back(input);
  // Collected before AddJob, since the new job's own name would otherwise count as taken and force
  // a different one.
  const std::vector<std::string> others = JobNames();
  const LONG added = AddJob(std::move(record));
  if (index) *index = added;

  // The name the path gives, made unique among the other jobs; the path
  // itself stays, so a save writes back to the file opened.
  SetJobFileName(added, path, notify);
  const std::string title = FileTitle(path);
  const std::string unique = UniqueJobName(title, others);
  // SetJobFileName has already set the plain title as the name, so only a changed one is written.
  if (unique != title) sdkJob->SetString("name", unique.c_str());
  // A name given by the caller wins over the one made from the path, and is not made unique.
  if (name) sdkJob->SetString("name", name);
  // Taken after the names are settled, so that the snapshot holds the final name.
  StoreJobSnapshot(*job);
  for (const auto& destination : JobDestinations(sdkJob.Get())) {
    job->outputs.push_back(destination);
    // Each output gets a state at the same position, so the two lists stay equally long.
    job->outputStates.push_back({});
  }
  ShowLoadMessages(job);

  views_->ReevaluateJobReadiness(added, notify != 0);
  if (notify) {
    views_->RefreshJobViews(added);
    ShowOutputs(job);
    views_->ShowJobOutputs(job);
  }
  return S_OK;
}

// Brings the job's messages in line with what was loaded, taking off those that no longer hold. An
// input that is not Okay gets one of two messages, depending on whether its file exists.
void CKestrinProduct::ShowLoadMessages(JobRecord* job) {
  auto main = MainManager();
  const auto set = [&](LONG code, const std::string& text) {
    if (main.IsSet()) main->AddJobMessage(job, code, text.c_str());
  };
  const auto clear = [&](LONG code) {
    if (main.IsSet()) main->RemoveJobMessages(job, code);
  };
  if (!job->inputs.empty()) {
    ITypedPropertyBag* input = job->inputs.front().Get();
    const std::string filename = BagString(input, "filename");
    if (BagString(input, "Status") == "Okay") {
      clear(kInputNotFound);
      clear(kNoUsableData);
    } else if (FileExists(filename)) {
      set(kNoUsableData, FillIn("The file \"%s\" does not contain recognized data for encoding.  Please select "
                                   "a different input file.", filename));
    } else {
      set(kInputNotFound,
          FillIn("The file \"%s\" could not be found.  Please select a different input file.", filename));
    }
  }
  bool allOkay = true;
  for (const auto& output : job->outputs) {
    // One output that is not Okay is enough to keep the output message from being cleared, even
    // one of a type that gets no text below.
    if (BagString(output.Get(), "Status") == "Okay") continue;
    allOkay = false;
    const char* type = nullptr;
    const std::string filename = BagString(output.Get(), "filename");
    if (FAILED(output->GetString("pluginType", &type)) || !type) {
      set(kOutputUnusable, "The output is invalid.");
    } else if (_stricmp(type, "fileDestination") == 0) {
      set(kOutputUnusable, FillIn("The file \"%s\" cannot be written.", filename));
    } else if (IsServerType(type)) {
      set(kOutputUnusable, FillIn("The server \"%s\" cannot be accessed.", filename));
    }
  }
  if (allOkay) clear(kOutputUnusable);
  ShowAudienceMessages(job);
}

// An empty path clears the file name but leaves the sdk job's name, since there is no title to
// take from it.
HRESULT CKestrinProduct::SetJobFileName(LONG index, const char* path, LONG notify) {
  JobRecord* job = Job(index);
  if (!job || !path) return E_FAIL;
  job->fileName = path;
  if (*path && job->sdkJob.IsSet()) job->sdkJob->SetString("name", FileTitle(path).c_str());
  if (notify) views_->RefreshJobViews(index);
  return S_OK;
}

HRESULT CKestrinProduct::SerializeJob(LONG index) {
  JobRecord* job = Job(index);
  if (!job) return E_FAIL;
  ENGINE_LOG(kLogDiagnostic1, "Product class Serializing Job #%u", static_cast<unsigned>(index));
  // Writes back to the job's own file; false leaves its name alone.
  const HRESULT hr = WriteJob(*job, job->fileName, false);
  views_->JobSaved(job);
  return hr;
}

HRESULT CKestrinProduct::SaveJobAs(LONG index, const char* path) {
  JobRecord* job = Job(index);
  if (!job || !path || !*path) return E_FAIL;
  const HRESULT hr = WriteJob(*job, path, true);
  if (SUCCEEDED(hr)) views_->RefreshJobViews(index);
  views_->JobSaved(job);
  return hr;
}

// On failure the job keeps its file name and snapshot, and the main window is told. With rename,
// the job is named after the new file.
HRESULT CKestrinProduct::WriteJob(JobRecord& job, const std::string& path, bool rename) {
  // The file carries the name it gives; the job takes it only once written.
  const std::string before = BagString(job.sdkJob.Get(), "name");
  if (rename) job.sdkJob->SetString("name", FileTitle(path).c_str());
  const HRESULT hr = SaveJobFile(job.sdkJob.Get(), path.c_str());
  if (FAILED(hr)) {
    // The new name had to be in the job to get into the file, so a failed write takes it back.
    if (rename) job.sdkJob->SetString("name", before.c_str());
    ENGINE_LOG(kLogError, "Failed to save the job file %s.", path.c_str());
    if (auto main = MainManager(); main.IsSet()) main->ShowJobNotSaved(path.c_str(), hr, askingSessionEnd_ ? 1 : 0);
    return hr;
  }
  // File name and snapshot change together, once the file is really written.
  job.fileName = path;
  StoreJobSnapshot(job);
  return S_OK;
}

// Works on a copy made through a settings file, so the selected job keeps its input and
// destinations. Returns 1 when the default job file was written, otherwise 0.
LONG CKestrinProduct::SaveAsDefaultJob() {
  JobRecord* selected = SelectedJob();
  if (!selected || !selected->sdkJob.IsSet() || !jobFactory_.IsSet()) return 0;
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVJob> job;
  if (FAILED(jobFactory_->CreateInstance(CLSID_KVJob, made.Receive())) || FAILED(job.QueryFrom(made.Get())) ||
      !CopySettingsThroughFile(job.Get(), selected->sdkJob.Get())) {
    return 0;
  }
  // A fresh input of the same kind, without its file: the prefilters stay,
  // but for the cropping, which belonged to the old input's picture.
  InterfacePtr<ITypedPropertyBag> oldInput;
  // A job without an input is saved without one; a fresh input that cannot be made ends the call
  // before anything is written.
  if (SUCCEEDED(job->GetInput(oldInput.Receive())) && oldInput.IsSet()) {
    InterfacePtr<IUnknown> bagObject;
    InterfacePtr<ITypedPropertyBag> settings;
    InterfacePtr<IUnknown> fresh;
    InterfacePtr<ITypedPropertyBag> input;
    if (FAILED(jobFactory_->CreateInstance(IID_ITypedPropertyBag, bagObject.Receive())) ||
        FAILED(settings.QueryFrom(bagObject.Get())) ||
        FAILED(settings->SetString("pluginType", BagString(oldInput.Get(), "pluginType").c_str())) ||
        FAILED(jobFactory_->CreateFromProperties(CLSID_KVInput, settings.Get(), fresh.Receive(), 1, 0)) ||
        FAILED(input.QueryFrom(fresh.Get()))) {
      return 0;
    }
    InterfacePtr<IKVFilterChain> from, to;
    if (SUCCEEDED(from.QueryFrom(oldInput.Get())) && SUCCEEDED(to.QueryFrom(input.Get()))) {
      CopyPrefilters(from.Get(), to.Get());
      RemoveAllPrefilters(to.Get(), "qm-prefilter-inputcropping");
    }
    job->SetInput(input.Get());
  }
  InterfacePtr<IKVMediaProfile> profile;
  if (SUCCEEDED(job->GetMediaProfile(0, profile.Receive()))) {
    // Goes from the last to the first, so a removal does not shift those still to come: 3
    // destinations go as 2, 1, 0. Testing i above 0 keeps the unsigned count from wrapping.
    for (ULONG i = profile->GetDestinationCount(); i > 0; --i) profile->RemoveDestination(i - 1);
  }
  return SUCCEEDED(SaveJobFile(job.Get(), kDefaultJobFile)) ? 1 : 0;
}
