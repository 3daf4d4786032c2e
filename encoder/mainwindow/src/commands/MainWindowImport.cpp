// The main window manager's file import: a worker walks the dropped files
// and has each one turned into a job on the window thread, one at a time.
#include "mainwindow/MainWindowManager.h"

#include <cstdio>
#include <cstring>

#include "foundation/LogBinding.h"
#include "foundation/Thread.h"
#include "kestrin/ComponentActorFaces.h"
#include "mainwindow/PostedCall.h"

namespace {

// What one worker run imports: its own copy of the drop's list, and the
// manager held until the run is over.
struct ImportRun {
  // Keeps a reference on the manager for as long as the run exists, so the raw pointer in the next
  // field stays valid on the worker thread.
  InterfacePtr<IUnknown> keep;
  MainWindowManager* manager;
  std::vector<std::string> urls;
};

// Gives the lower-case text from the last dot on, dot included: "Clip.XML" gives ".xml", and a
// name without a dot gives an empty string. The cast to unsigned char matters because tolower is
// undefined for negative char values.
std::string LowerExtension(const std::string& url) {
  const size_t dot = url.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : url.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

std::string ImportPath(const std::string& url) {
  const size_t slashes = url.find("//");
  return slashes == std::string::npos ? url : url.substr(slashes + 2);
}

void MainWindowManager::StartImport(std::vector<std::string> urls) {
  {
    std::lock_guard<std::mutex> guard(cancelLock_);
    cancelImport_ = false;
  }
  auto* run = new ImportRun{InterfacePtr<IUnknown>(static_cast<IKestrinWindowManager*>(this)), this, std::move(urls)};
  // Counted before the thread starts, so a quick worker cannot lower the count first and
  // WaitForImport already sees this run.
  ++importsRunning_;
  Thread worker;
  // Once Start succeeds the worker owns run and deletes it. When Start fails, the count and the
  // allocation are both undone here and no progress window opens.
  if (!worker.Start(&MainWindowManager::ImportWorker, run, true)) {
    --importsRunning_;
    delete run;
    return;
  }
  OpenImportWindow();
}

void MainWindowManager::OpenImportWindow() { OpenOwnedWindow("DnDProgress"); }

DWORD WINAPI MainWindowManager::ImportWorker(void* argument) {
  std::unique_ptr<ImportRun> run(static_cast<ImportRun*>(argument));
  run->manager->RunImport(run->urls);
  --run->manager->importsRunning_;
  return 0;
}

void MainWindowManager::RunImport(const std::vector<std::string>& urls) {
  // Held for the whole run: a second drop waits here, so steps_ and importCount_ belong to one run
  // at a time.
  std::lock_guard<std::mutex> whole(importLock_);
  {
    std::lock_guard<std::mutex> guard(listLock_);
    steps_.clear();
    importCount_ = urls.size();
  }
  bool anyRecognized = false;
  bool anyUnrecognized = false;
  for (size_t k = 0; k < urls.size(); ++k) {
    {
      std::lock_guard<std::mutex> guard(cancelLock_);
      // Cancel is looked at between files only. A file already posted is finished first, and the
      // closing call below is still posted.
      if (cancelImport_) break;
    }
    {
      std::lock_guard<std::mutex> guard(listLock_);
      // Queued before the call is posted, so ImportStep finds its record however soon it runs.
      steps_.push_back(ImportRecord{urls[k], static_cast<ULONG>(k)});
    }
    InterfacePtr<IDispatchCallback> step = PostedCall::Make(static_cast<IKestrinWindowManager*>(this), [this] { ImportStep(); });
    // If the step cannot be posted, nothing would ever signal stepDone_, so the loop must leave
    // before the wait. The failure counts as unrecognized, which makes the closing call report an
    // error.
    if (!product_ || !step.IsSet() || FAILED(product_->PostCallback(step.Get()))) {
      std::lock_guard<std::mutex> guard(listLock_);
      steps_.clear();
      anyUnrecognized = true;
      break;
    }
    // Pairs with the Add(1) in ImportStep. lastStepRecognized_ may be read only after this wait.
    stepDone_.WaitFor(1);
    Sleep(100);
    if (lastStepRecognized_) {
      anyRecognized = true;
    } else {
      anyUnrecognized = true;
    }
  }
  // The end of the import is the window thread's to show.
  const size_t count = urls.size();
  const std::string onlyPath = count == 1 ? ImportPath(urls.front()) : std::string();
  // Count, path and flags are captured by value, because RunImport can return before the window
  // thread makes this call.
  InterfacePtr<IDispatchCallback> end =
      PostedCall::Make(static_cast<IKestrinWindowManager*>(this), [this, count, onlyPath, anyRecognized, anyUnrecognized] {
        if (anyUnrecognized) ReportUnrecognized(count, onlyPath, anyRecognized);
        if (auto* window = Actor<IKestrinBasicWindowActor>(kDndProgressWindow)) window->CloseWindow();
      });
  if (product_ && end.IsSet()) product_->PostCallback(end.Get());
}

HRESULT MainWindowManager::ImportStep() {
  ImportRecord record;
  size_t count = 0;
  {
    // The lock covers only taking the record, not the job creation that follows.
    std::lock_guard<std::mutex> guard(listLock_);
    if (steps_.empty()) return S_FALSE;
    record = steps_.front();
    steps_.erase(steps_.begin());
    count = importCount_;
  }
  // The result must be stored before stepDone_ is raised, since the worker reads it as soon as it
  // wakes.
  lastStepRecognized_ = ImportStepNow(record, count);
  stepDone_.Add(1);
  return S_OK;
}

bool MainWindowManager::ImportStepNow(const ImportRecord& record, size_t fileCount) {
  char position[48];
  std::snprintf(position, sizeof(position), "(%u of %u)", static_cast<unsigned>(record.fileNumber + 1),
                static_cast<unsigned>(fileCount));
  SetStaticText(kProgressText, ("Importing " + ImportPath(record.url) + "  " + position).c_str());
  const bool recognized = ImportFile(record);
  if (auto* bar = Actor<IKestrinProgressBarActor>(kDndProgressBar)) {
    // fileNumber counts from 0, so the first of four files gives 1 * 100 / 4 = 25 and the last
    // gives 100. A zero count gives 100 and avoids the division.
    bar->SetProgress(fileCount ? (record.fileNumber + 1) * 100.0 / static_cast<double>(fileCount) : 100.0);
  }
  return recognized;
}

bool MainWindowManager::ImportFile(const ImportRecord& record) {
  const std::string path = ImportPath(record.url);
  const std::string extension = LowerExtension(record.url);
  // Job files are opened as jobs; any other extension goes on to become the input of a new job.
  if (extension == ".xml" || extension == ".ctjf") return SUCCEEDED(OpenJobFromTray(path.c_str(), 1));
  // Always a new job at the end: a job the user made meanwhile keeps its
  // input.
  const bool made = SUCCEEDED(NewJobFromTray(path.c_str(), -1, 1, 0));
  const LONG jobs = ProductJobCount();
  if (product_ && jobs > 0) {
    const LONG last = jobs - 1;
    product_->SelectJobs(&last, 1, 1);
  }
  return made;
}

// Starts from the tray's row count and corrects it by probing: down while the last index cannot be
// read, then up until an index fails. With 3 rows shown and 5 jobs in the product, indexes 2, 3
// and 4 read, 5 fails, and the result is 5.
LONG MainWindowManager::ProductJobCount() {
  if (!product_) return 0;
  // The tray shows the jobs of the last notice; the product may have more.
  LONG count = std::max<LONG>(GetJobRowCount(), 0);
  JobRecord* job = nullptr;
  while (count > 0 && FAILED(product_->GetJobRecord(count - 1, &job))) --count;
  while (SUCCEEDED(product_->GetJobRecord(count, &job))) ++count;
  return count;
}

void MainWindowManager::ReportUnrecognized(size_t fileCount, const std::string& onlyPath, bool anyRecognized) {
  if (fileCount == 1) {
    // A null list of length 0 selects no job, and the message then names the one file.
    if (product_) product_->SelectJobs(nullptr, 0, 1);
    ShowStatus("error", (onlyPath + " is an unrecognized file.  No job created.").c_str());
    return;
  }
  ShowStatus("error", anyRecognized ? "Some of these files are not recognized.  See log for details."
                                    : "None of these files are recognized.  No jobs created.  See log for details");
}

void MainWindowManager::CancelImport() {
  std::lock_guard<std::mutex> guard(cancelLock_);
  cancelImport_ = true;
}

// Polls every 10 ms until no counted run is left. It does not cancel anything itself, so
// CancelImport has to come first if the remaining files are to be skipped.
void MainWindowManager::WaitForImport() {
  while (importsRunning_ > 0) Sleep(10);
}

// Returns true for a null name or one with none of the listed characters; otherwise it logs a
// warning and returns false.
bool MainWindowManager::CheckJobFileName(const char* name) {
  if (!name || !std::strpbrk(name, "\"&*<>?@|")) return true;
  SetLogLocation("ceqmainwindowmanager", __LINE__);
  LogMessage(kLogWarning1, kLogAreaEncoderUI,
             "Using the '@' or '&' characters in job filename. May conflict with command line option delimiters.");
  return false;
}
