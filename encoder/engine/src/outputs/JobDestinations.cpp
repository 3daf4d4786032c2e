// The file destinations of a job (add, remove, edit, select) and the
// automatic output file of a new input.
#include <cstring>

#include "EngineLog.h"
#include "engine/JobBags.h"
#include "engine/JobQueries.h"
#include "engine/JobOutputRules.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "jobmodel/DestinationFace.h"
#include "kestrin/MainWindowManagerFace.h"

namespace {

constexpr LONG kOutputUnusable = static_cast<LONG>(0x80000002);

}  // namespace

// The settings are gathered in a property bag first, and the job factory then builds the
// destination from that bag. The temporary folder is set only when the preference can be read. The
// caller's pointer is filled only if the factory succeeds.
HRESULT CKestrinProduct::NewFileDestination(const std::string& path, InterfacePtr<ITypedPropertyBag>* destination) {
  InterfacePtr<ITypedPropertyBag> bag;
  HRESULT hr = NewBag(&bag);
  if (FAILED(hr)) return hr;
  bag->SetString("filename", path.c_str());
  std::string tempDir;
  if (preferences_.IsSet() && SUCCEEDED(preferences_->GetString("paths", "tempDir", &tempDir))) {
    bag->SetString("tempDir", tempDir.c_str());
  }
  bag->SetString("pluginType", "fileDestination");
  InterfacePtr<IUnknown> made;
  hr = jobFactory_->CreateFromProperties(CLSID_KVDestination, bag.Get(), made.Receive(), 1, 0);
  if (SUCCEEDED(hr)) hr = destination->QueryFrom(made.Get());
  return hr;
}

// outputs and outputStates run in parallel: the same index in both means the same destination.
// Both therefore grow under one hold of the queue mutex, so that code taking that mutex does not
// find them with different lengths.
void CKestrinProduct::AppendOutput(JobRecord* job, ITypedPropertyBag* destination) {
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  job->outputs.emplace_back(destination);
  job->outputStates.push_back({});
}

// Returns false and leaves output untouched when the preferences are absent, the option cannot be
// read or it is off. The two later reads are optional, with the input's own folder not used by
// default.
bool CKestrinProduct::AutomaticOutputPath(const std::string& input, std::string* output) {
  // Booleans: the preferences store keeps "true" and "false".
  BOOL automatic = FALSE, sameDir = FALSE;
  std::string folder;
  if (!preferences_.IsSet() || FAILED(preferences_->GetBool("Preferences", "AutoOutput", &automatic)) || !automatic)
    return false;
  preferences_->GetBool("Preferences", "AutoOutputSameDir", &sameDir);
  preferences_->GetString("Preferences", "AutoOutputDir", &folder);
  *output = AutoOutputPath(input, sameDir != FALSE, folder);
  return true;
}

// S_FALSE means that automatic output is off, which is not an error. The destination goes into the
// job's media profile first and into the job record only after that succeeded, so a failed append
// leaves the record's lists unchanged.
HRESULT CKestrinProduct::AddOutputFileFromInput(JobRecord* job, const std::string& input) {
  std::string path;
  if (!AutomaticOutputPath(input, &path)) return S_FALSE;
  auto profile = MediaProfileOf(*job);
  if (!profile.IsSet()) return E_FAIL;
  InterfacePtr<ITypedPropertyBag> destination;
  HRESULT hr = NewFileDestination(path, &destination);
  if (SUCCEEDED(hr)) hr = profile->AppendDestination(destination.Get());
  if (FAILED(hr)) return hr;
  // EditDestination compares this name with the old file name to decide whether the name should
  // follow a newly chosen file.
  destination->SetString("name", FileNameOf(path).c_str());
  AppendOutput(job, destination.Get());
  return S_OK;
}

void CKestrinProduct::ShowOutputs(JobRecord* job) {
  auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  // The output tray acts on the selected job (Remove, Edit): showing any
  // other job's outputs there would let the user change a job unseen.
  if (!main.IsSet() || !job || job != SelectedJob()) return;
  std::vector<ITypedPropertyBag*> outputs;
  for (const auto& output : job->outputs) outputs.push_back(output.Get());
  // SetOutputs takes begin and end pointers for both lists, so the state at each position belongs
  // to the output at that position. The pointers refer to local and job storage.
  const JobOutputState* states = job->outputStates.data();
  main->SetOutputs(outputs.data(), outputs.data() + outputs.size(), states, states + job->outputStates.size());
  main->SelectOutput(job->fields[3]);
}

// Both messages concern VBR audiences, so a job without any loses both. For a VBR job the server
// message is shown, and the push message follows whether a legacy push destination exists.
void CKestrinProduct::ShowAudienceMessages(JobRecord* job) {
  auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (!main.IsSet() || !job) return;
  if (!JobIsVBR(job->sdkJob.Get())) {
    main->RemoveJobMessages(job, kVbrNeedsServer);
    main->RemoveJobMessages(job, kLegacyPushWithVbr);
    return;
  }
  main->AddJobMessage(job, kVbrNeedsServer, kVbrNeedsServerText);
  if (JobHasLegacyPush(job->sdkJob.Get())) {
    main->AddJobMessage(job, kLegacyPushWithVbr, kLegacyPushText);
  } else {
    main->RemoveJobMessages(job, kLegacyPushWithVbr);
  }
}

// Adds a file to the named job, or to the selected one when no index is given. With nothing
// selected a default job is made first, and it is taken away again if the destination cannot be
// added. On success the job record, the windows and the readiness state are brought up to date in
// that order.
HRESULT CKestrinProduct::AddDestinationFile(const char* path, LONG* jobIndex) {
  if (!path) return E_POINTER;
  ENGINE_LOG(kLogDiagnostic, "Adding destination file %s.", path);
  bool created = false;
  if (Selection().empty()) {
    const HRESULT hr = CreateDefaultJob(1);
    if (FAILED(hr)) return hr;
    created = true;
  }
  // The main window passes -1 for "no job named": the selected one, which
  // is the job just made when none was selected.
  if (jobIndex && *jobIndex < 0) jobIndex = nullptr;
  const std::vector<LONG> selection = Selection();
  // Without a named job the selection must hold exactly one entry. With two jobs selected the
  // index is -1, as there is no single target.
  const LONG index = jobIndex ? *jobIndex : selection.size() == 1 ? selection.front() : -1;
  JobRecord* job = Job(index);
  auto profile = job ? MediaProfileOf(*job) : InterfacePtr<IKVMediaProfile>();
  InterfacePtr<ITypedPropertyBag> destination;
  HRESULT hr = profile.IsSet() ? NewFileDestination(path, &destination) : E_FAIL;
  if (SUCCEEDED(hr)) hr = profile->AppendDestination(destination.Get());
  // This can change extensions, such as clip.kv to clip.kvvb for a VBR job. The name reported to
  // the output window is read after this step.
  if (SUCCEEDED(hr)) hr = NormalizeOutputExtensions(job->sdkJob.Get());
  if (FAILED(hr)) {
    if (created) {
      // The job made above is taken to be the last in the list, so its index is the count less
      // one.
      const LONG last = JobCount() - 1;
      RemoveJobs(1, &last, 0, 1);
    }
    return hr;
  }
  const std::string filename = BagString(destination.Get(), "filename");
  AppendOutput(job, destination.Get());
  // The output tray and the output window show the selected job, so they are told only when the
  // file went to that job. A job named by index but not selected still gets the readiness check
  // and the view refresh below.
  if (!jobIndex || (selection.size() == 1 && selection.front() == index)) {
    ShowOutputs(job);
    if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
      output->OutputAdded(filename.c_str());
    }
  }
  views_->ReevaluateJobReadiness(index, true);
  views_->RestartSelectedPreviews();
  views_->RefreshJobViews(index);
  return S_OK;
}

// Removes an output only when exactly one job is selected and the index is in range. The media
// profile gives up the destination first, and the record's lists follow only if that worked, which
// keeps their indexes in step. S_OK is returned even when nothing was removed.
HRESULT CKestrinProduct::RemoveDestination(LONG index) {
  const std::vector<LONG> selection = Selection();
  if (selection.empty()) return S_OK;
  JobRecord* job = Job(selection.front());
  if (!job) return S_OK;
  auto profile = selection.size() == 1 ? MediaProfileOf(*job) : InterfacePtr<IKVMediaProfile>();
  if (index >= 0 && static_cast<size_t>(index) < job->outputs.size() && profile.IsSet()) {
    ENGINE_LOG(kLogDiagnostic, "Removing destination %s.", BagString(job->outputs[index].Get(), "name").c_str());
    if (SUCCEEDED(profile->RemoveDestination(index))) {
      LONG selected;
      {
        // The lock covers both lists and the selected index, so they change together. The new
        // selection is copied to a local, and the calls that refresh the windows run after the
        // lock is released.
        std::lock_guard<std::mutex> guard(queue_.Mutex());
        job->outputs.erase(job->outputs.begin() + index);
        job->outputStates.erase(job->outputStates.begin() + index);
        const LONG count = static_cast<LONG>(job->outputs.size());
        // Keeps the selected index within the shortened list. With three outputs and index 2
        // selected, a removal leaves a count of 2, and 2 + 1 >= 2 moves the selection to 1.
        // Removing the last remaining output gives -1.
        if (job->fields[3] + 1 >= count) job->fields[3] = count - 1;
        selected = job->fields[3];
      }
      SelectDestination(selected);
      ShowAudienceMessages(job);
      ShowOutputs(job);
      views_->ReevaluateJobReadiness(selection.front(), true);
      views_->RestartSelectedPreviews();
      views_->RefreshJobViewsForSelection();
      if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
        output->OutputRemoved(index);
      }
    }
  }
  bool failedOutput = false;
  {
    // This check runs even if no output was removed above. The message about an unusable output
    // stays as long as one of the remaining outputs is in state 6.
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    for (const JobOutputState& state : job->outputStates) failedOutput = failedOutput || state.state == 6;
  }
  auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (!failedOutput && main.IsSet()) main->RemoveJobMessages(job, kOutputUnusable);
  return S_OK;
}

// An index out of range does not change the job's selection: the window is sent back to the output
// in fields[3]. Without a job the index is passed on as given.
HRESULT CKestrinProduct::SelectDestination(LONG index) {
  const std::vector<LONG> selection = Selection();
  JobRecord* job = selection.empty() ? nullptr : Job(selection.front());
  LONG selected = index;
  if (job) {
    if (index >= 0 && static_cast<size_t>(index) < job->outputs.size()) job->fields[3] = index;
    selected = job->fields[3];
  }
  if (auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
    main->SelectOutput(selected);
  }
  views_->RefreshJobViewsForSelection();
  return S_OK;
}

HRESULT CKestrinProduct::EditOutput(LONG index) {
  ENGINE_LOG(kLogDiagnostic1, "Product class received Edit Output message for output %i", static_cast<int>(index));
  OpenWindow(kWindowOutputs);
  if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
    output->ShowAudiencesNow();
  }
  views_->EncodeStateDisplay();
  return S_OK;
}

// A file destination is edited by replacement: the user picks a new file, it is added at the end,
// moved to the old one's place, and the old one is removed. Other destination types go to
// EditServerDestination. This needs exactly one selected job, because the add and remove steps
// work on the selection.
HRESULT CKestrinProduct::EditDestination(LONG index, LONG_PTR callerData) {
  const std::vector<LONG> selection = Selection();
  const LONG selected = selection.empty() ? -1 : selection.front();
  JobRecord* job = selection.size() == 1 ? Job(selected) : nullptr;
  auto profile = job ? MediaProfileOf(*job) : InterfacePtr<IKVMediaProfile>();
  if (!profile.IsSet()) {
    ENGINE_LOG(kLogWarning1, "Couldn't get media profile for job (SelectedJob: %d)", static_cast<int>(selected));
    return E_FAIL;
  }
  InterfacePtr<ITypedPropertyBag> destination;
  if (index < 0 || FAILED(profile->GetDestination(index, destination.Receive()))) {
    ENGINE_LOG(kLogWarning1, "Trying to Edit a non-existant destination (Index passed: %d, SelectedJob: %d)",
               static_cast<int>(index), static_cast<int>(selected));
    return E_FAIL;
  }
  const char* type = nullptr;
  if (FAILED(destination->GetString("pluginType", &type)) || !type) {
    ENGINE_LOG(kLogWarning1, "Couldn't get type for output destination (Output Index: %d)", static_cast<int>(index));
    return E_FAIL;
  }
  if (_stricmp(type, "fileDestination") != 0) return EditServerDestination(profile.Get(), index, callerData);
  const std::string actual = BagString(destination.Get(), "actualOutputFilename");
  const size_t slash = actual.rfind('\\');
  const std::string oldFile = FileNameOf(actual);
  std::string chosen;
  // Holds the index of the edited destination only while the save dialog is open, and returns to
  // -1 however the dialog ends.
  editedDestination_ = index;
  const HRESULT asked = AskSaveFile("Select Output File", "TaviMedia Files (*.kv, *.kvvb):*.kv;*.kvvb:0",
                                    slash == std::string::npos ? std::string() : actual.substr(0, slash), oldFile,
                                    &chosen);
  editedDestination_ = -1;
  if (asked != S_OK) return S_OK;
  // Must be read before the old destination is removed. A name that equals the old file name will
  // follow the new file, while a name the user chose differently is not carried over by this step.
  const bool namedAfterFile = BagTextIs(destination.Get(), "name", oldFile.c_str());
  // The new destination is added before the old one goes: a file that
  // cannot be added leaves the job as it was.
  if (FAILED(AddDestinationFile(chosen.c_str(), nullptr))) return S_OK;
  const LONG added = static_cast<LONG>(job->outputs.size()) - 1;
  const LONG keptSelection = job->fields[3];
  MoveDestination(added, index);
  // The new entry now sits at index and has pushed the old one down by one. With outputs A, B, C
  // and index 1, adding N gives A, B, C, N, moving it gives A, N, B, C, and index 2 removes B.
  RemoveDestination(index + 1);
  // RemoveDestination may have moved the selected index, so the value from before the move is put
  // back before the outputs are shown.
  job->fields[3] = keptSelection;
  if (namedAfterFile) job->outputs[index]->SetString("name", FileNameOf(chosen).c_str());
  ShowOutputs(job);
  return S_OK;
}
