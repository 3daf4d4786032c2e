// The main window manager's job files: opening, saving and closing jobs,
// adding input and output files through the file dialogs, and the entry of
// files dropped on the job tray.
#include "mainwindow/MainWindowManager.h"

#include <cstring>

#include "foundation/LogBinding.h"
#include "interfaces/Buffer.h"
#include "interfaces/PropertyList.h"
#include "jobmodel/BagString.h"
#include "mainwindow/DisplayTexts.h"
#include "mainwindow/JobFileDialogs.h"
#include "mainwindow/PreferenceSections.h"

namespace {

// The path split at its last "\": the folder without it, and the name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const size_t last = path.rfind('\\');
  // A path without a backslash is all name and has an empty folder. Otherwise "C:\jobs\a.txt"
  // gives "C:\jobs" and "a.txt".
  if (last == std::string::npos) return {std::string(), path};
  return {path.substr(0, last), path.substr(last + 1)};
}

}  // namespace

// Gives an empty text when preferences_ is not set, so the dialogs can be set up without a test of
// their own.
std::string MainWindowManager::Preference(const char* key) {
  std::string value;
  if (preferences_.IsSet()) preferences_->GetString(kMainSection, key, &value);
  return value;
}

// Folder and name are kept under separate keys because the dialogs take them separately. The
// folder is stored without its trailing backslash, unlike in SelectInputFile.
void MainWindowManager::StoreLastFile(const char* dirKey, const char* nameKey, const std::string& path) {
  if (!preferences_.IsSet()) return;
  const auto [folder, name] = SplitPath(path);
  preferences_->SetString(kMainSection, dirKey, folder.c_str());
  preferences_->SetString(kMainSection, nameKey, name.c_str());
}

// --- opening jobs ---------------------------------------------------------------

HRESULT MainWindowManager::OpenJob() {
  FileDialogSetup setup;
  setup.title = "Open Job File";
  setup.initialFile = Preference("LastJobFileName");
  setup.initialFolder = Preference("LastJobFileDir");
  setup.filter = kJobFileOpenFilter;
  std::vector<std::string> paths;
  const HRESULT hr = RunOpenFileDialog(factory_.Get(), setup, true, &paths);
  if (FAILED(hr)) return hr;
  for (const std::string& path : paths) {
    // Stored for each path in turn, so after a choice of several files the last one is what the
    // next dialog offers. It is stored before the opening and therefore kept even if that fails.
    StoreLastFile("LastJobFileDir", "LastJobFileName", path);
    // One file that fails to open does not keep the others back.
    OpenJobFromTray(path.c_str(), 1);
  }
  return S_OK;
}

// Serves the open dialog and the recent jobs menu as well. Only a file that opened enters the
// recent list, but the job tray takes the focus either way.
HRESULT MainWindowManager::OpenJobFromTray(const char* path, LONG flags) {
  if (!product_ || !path) return E_FAIL;
  const HRESULT hr = product_->OpenJobFile(path, nullptr, flags, nullptr);
  if (SUCCEEDED(hr)) AddRecentJob(path);
  if (auto* tray = Actor<IKestrinJobTrayActor>(kJobTray)) tray->TakeFocus(1);
  return hr;
}

HRESULT MainWindowManager::NewJobFromTray(const char* path, LONG index, LONG, LONG value) {
  if (!product_ || !path) return E_FAIL;
  const HRESULT hr = product_->AddInputFileAsJob(path, index, 1, value);
  // A failed import switches the file input display off, whereas ApplyInputFile leaves it on in
  // both cases.
  SetFileInputShown(SUCCEEDED(hr) ? 1 : 0);
  RefreshInputDisplay();
  return hr;
}

// --- saving jobs ----------------------------------------------------------------

HRESULT MainWindowManager::SaveJob() { return SaveJobs(false); }
HRESULT MainWindowManager::SaveJob(LONG, LONG) { return SaveJobs(false); }
HRESULT MainWindowManager::SaveJobAs(LONG, LONG) { return SaveJobs(true); }

// Saves the whole selection. A failure is remembered but does not stop the loop, so the other jobs
// are still saved, and the last failure is returned.
HRESULT MainWindowManager::SaveJobs(bool alwaysAsk) {
  if (!product_) return E_FAIL;
  HRESULT result = S_OK;
  // From the last selected job to the first.
  for (LONG index : SelectedIndexes()) {
    const HRESULT hr = SaveJobAt(index, alwaysAsk);
    if (FAILED(hr)) result = hr;
  }
  return result;
}

HRESULT MainWindowManager::SaveJobAt(LONG index, bool alwaysAsk) {
  const char* stored = product_->GetJobFileName(index);
  const std::string fileName = stored ? stored : "";
  // The dialog comes up for Save As and for a job that has no file yet. Any other job is saved
  // straight to its own file, with a null path standing for that.
  if (alwaysAsk || fileName.empty()) {
    JobRecord* job = nullptr;
    product_->GetJobRecord(index, &job);
    FileDialogSetup setup;
    setup.title = "Save Job As";
    // Save As offers the job's current file name; a job without one is offered its job name. The
    // lookup's result is not checked, so job is tested here before it is used.
    setup.initialFile = alwaysAsk && !fileName.empty() ? fileName : (job ? JobName(*job) : std::string());
    setup.initialFolder = Preference("LastJobFileDir");
    setup.filter = kJobFileSaveFilter;
    std::string chosen;
    // A cancelled dialog skips the job.
    if (FAILED(RunSaveFileDialog(factory_.Get(), setup, static_cast<IKestrinDestinationLookup*>(this), &chosen))) {
      return S_OK;
    }
    return SaveAndRemember(index, chosen.c_str());
  }
  return SaveAndRemember(index, nullptr);
}

// A null path saves to the job's own file, any other path saves as that file. The caller must have
// checked product_.
HRESULT MainWindowManager::SaveAndRemember(LONG index, const char* path) {
  const HRESULT hr = path ? product_->SaveJobAs(index, path) : product_->SerializeJob(index);
  if (SUCCEEDED(hr)) {
    // Asked for again after the save, so that the recent list gets the name the product now holds.
    // A job without a name is not listed.
    const char* name = product_->GetJobFileName(index);
    if (name && *name) AddRecentJob(name);
  }
  return hr;
}

// Works on the first selected job alone, while SaveJobAs goes through the whole selection. The
// name also differs in where the dialog starts: here the job's own folder comes before the last
// one used.
HRESULT MainWindowManager::SaveFirstJobAs() {
  const LONG index = FirstSelectedIndex();
  if (!product_ || index < 0) return E_FAIL;
  const char* stored = product_->GetJobFileName(index);
  const std::string fileName = stored ? stored : "";
  JobRecord* job = nullptr;
  product_->GetJobRecord(index, &job);
  FileDialogSetup setup;
  setup.title = "Save Job As";
  // A job saved as "D:\jobs\a.txt" starts the dialog in "D:\jobs". A name without a folder falls
  // back to the stored one.
  setup.initialFolder = fileName.find('\\') != std::string::npos ? SplitPath(fileName).first : Preference("LastJobFileDir");
  setup.initialFile = !fileName.empty() ? fileName : (job ? JobName(*job) : std::string());
  setup.filter = kJobFileSaveFilter;
  std::string chosen;
  const HRESULT hr = RunSaveFileDialog(factory_.Get(), setup, static_cast<IKestrinDestinationLookup*>(this), &chosen);
  // A cancelled dialog is no error to the menu, and neither is one that failed to run.
  if (FAILED(hr)) return S_OK;
  CheckJobFileName(chosen.c_str());
  return SetJobSaveFileName(chosen.c_str());
}

HRESULT MainWindowManager::SetJobSaveFileName(const char* path) {
  const LONG index = FirstSelectedIndex();
  if (!product_ || !path || index < 0) return E_FAIL;
  return SaveAndRemember(index, path);
}

// --- closing jobs ---------------------------------------------------------------

HRESULT MainWindowManager::CloseJob() { return RemoveSelectedJobs(); }
HRESULT MainWindowManager::CloseJob(LONG, LONG) { return RemoveSelectedJobs(); }

// --- input and output files --------------------------------------------------------

HRESULT MainWindowManager::AddFileOutput() {
  if (!product_) return E_FAIL;
  FileDialogSetup setup;
  setup.title = "Save File As";
  setup.initialFolder = Preference("LastOutputFileDir");
  setup.filter = kOutputFileFilter;
  std::string path;
  HRESULT hr = RunSaveFileDialog(factory_.Get(), setup, static_cast<IKestrinDestinationLookup*>(this), &path);
  if (FAILED(hr)) return hr;
  LONG jobIndex = -1;
  hr = product_->AddDestinationFile(path.c_str(), &jobIndex);
  // Remembered even if the product refused the file, so the next dialog starts in the folder just
  // used. The product's result is still what is returned.
  StoreLastFile("LastOutputFileDir", "LastOutputFileName", path);
  if (auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray)) tray->TakeFocus(1);
  return hr;
}

// Asks for one file, remembers it, shows it in the field and applies it to the job. The radio is
// switched to the file input last, whatever the result. A cancelled dialog gives E_FAIL and
// changes nothing.
HRESULT MainWindowManager::ChooseInputFile() {
  FileDialogSetup setup;
  setup.title = "Open Input File";
  setup.initialFile = Preference("LastInputFileName");
  setup.initialFolder = Preference("LastInputFileDir");
  setup.filter = kMediaFileFilter;
  std::vector<std::string> paths;
  HRESULT hr = RunOpenFileDialog(factory_.Get(), setup, false, &paths);
  if (FAILED(hr) || paths.empty()) return E_FAIL;
  StoreLastFile("LastInputFileDir", "LastInputFileName", paths.front());
  SetEditText(kInputFileEdit, paths.front().c_str());
  hr = ApplyInputFile(paths.front());
  SetToggle(kFileRadio, true);
  return hr;
}

HRESULT MainWindowManager::SelectInputFile(std::string* path) {
  FileDialogSetup setup;
  setup.title = "Select Input File";
  setup.initialFile = Preference("LastInputFileName");
  setup.initialFolder = Preference("LastInputFileDir");
  setup.filter = kMediaFileFilter;
  std::vector<std::string> paths;
  // The null test stands first so that the dialog is not shown when there is nowhere to put its
  // answer.
  if (!path || FAILED(RunOpenFileDialog(factory_.Get(), setup, false, &paths)) || paths.empty()) return E_FAIL;
  *path = paths.front();
  if (preferences_.IsSet()) {
    // This dialog keeps the folder with its trailing separator.
    const size_t last = path->rfind('\\');
    // For "C:\clips\a.avi" the last backslash is at 8, so split is 9: the folder is stored as
    // "C:\clips\" and the name as "a.avi". Without a backslash split is 0, which leaves the folder
    // empty and makes the whole path the name.
    const size_t split = last == std::string::npos ? 0 : last + 1;
    preferences_->SetString(kMainSection, "LastInputFileDir", path->substr(0, split).c_str());
    preferences_->SetString(kMainSection, "LastInputFileName", path->substr(split).c_str());
  }
  return S_OK;
}

// The result reads the other way round from the name: E_FAIL means the one selected job already
// writes to this file, S_OK that it does not. With no job or several selected the answer is S_OK
// as well. The save dialogs receive this object as their destination lookup.
HRESULT MainWindowManager::HasFileDestination(const char* filename) {
  if (!product_ || !filename || GetSelectedJobCount() != 1) return S_OK;
  JobRecord* job = SelectedJobRecord();
  if (!job) return S_OK;
  for (const auto& output : job->outputs) {
    if (_stricmp(BagString(output.Get(), "pluginType").c_str(), "fileDestination") == 0 &&
        BagString(output.Get(), "filename") == filename) {
      return E_FAIL;
    }
  }
  return S_OK;
}

// --- dropped files ------------------------------------------------------------------

HRESULT MainWindowManager::DropFiles(ULONG_PTR data) {
  // The integer carries a pointer to a property list with "Count" and the entries "URL0", "URL1"
  // and so on. A null pointer counts as an empty list.
  auto* list = reinterpret_cast<IKSOPropertyList*>(data);
  ULONG32 count = 0;
  if (list) list->GetPropertyULONG32("Count", &count);
  std::vector<std::string> urls;
  for (ULONG32 i = 0; i < count; ++i) {
    InterfacePtr<IKSOBuffer> url;
    std::string text;
    if (SUCCEEDED(list->GetPropertyCString(("URL" + std::to_string(i)).c_str(), url.Receive())) && url.IsSet() &&
        url->GetBuffer()) {
      // As long as the stored value reports, less a closing nul.
      text.assign(reinterpret_cast<const char*>(url->GetBuffer()), url->GetSize());
      // Cuts the text at its first nul: a stored size of 6 for "a.avi" with its closing nul ends
      // as 5 characters.
      text.resize(std::strlen(text.c_str()));
    }
    // An entry that could not be read goes in as an empty text, so the list keeps as many entries
    // as were dropped, in their order.
    urls.push_back(text);
  }
  {
    // The lock covers just the assignment and is let go before either way of importing starts. The
    // list is copied here, because urls is still needed below.
    std::lock_guard<std::mutex> guard(listLock_);
    importList_ = urls;
  }
  if (urls.size() == 1) {
    // One file is imported at once, on this thread; the worker's step-done
    // count is not touched, so an import under way keeps its pace.
    ImportRecord record;
    record.url = urls.front();
    ImportStepNow(record, 1);
    return S_OK;
  }
  // Takes every count other than one, including an empty drop. urls is moved away here and must
  // not be used afterwards.
  StartImport(std::move(urls));
  return S_OK;
}
