// The product's encoding queue: the six queue operations and the worker
// that encodes the queued jobs one at a time.
#include <ctime>

#include "EngineLog.h"
#include "engine/EngineHelpers.h"
#include "engine/KestrinProduct.h"
#include "engine/JobNames.h"
#include "engine/JobQueries.h"
#include "engine/JobSnapshots.h"

namespace {

// The job's "name", or "Unknown".
std::string JobName(JobRecord* job) {
  std::string name = StoredJobName(*job);
  return name.empty() ? "Unknown" : name;
}

JobTime Now() { return static_cast<JobTime>(std::time(nullptr)); }

}  // namespace

HRESULT CKestrinProduct::Enqueue(LONG index, bool startRequested) {
  StartThreads();
  JobRecord* job = Job(index);
  // A profile that cannot be read leaves the last-audience index as it was.
  LONG audiences = 0;
  const bool counted = ReadJobAudienceCount(job, &audiences);
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    queue_.Append(job);
    job->state = kJobQueued;
    if (startRequested) job->startRequested = 1;
    if (counted) job->MonitoredAudience() = audiences - 1;
    queue_.Counter().Add(1);
  }
  NotifyJobChanged(index);
  return S_OK;
}

HRESULT CKestrinProduct::StartEncoding(LONG index) {
  if (!ValidIndex(index)) return E_FAIL;
  ENGINE_LOG(kLogDiagnostic1, "Start Encode message received by Product class for Job #%ld.", index);
  return Enqueue(index, true);
}

HRESULT CKestrinProduct::QueueJob(LONG index) {
  if (!ValidIndex(index)) return E_FAIL;
  ENGINE_LOG(kLogDiagnostic, "Queueing Job %s for encoding.", JobName(Job(index)).c_str());
  return Enqueue(index, false);
}

HRESULT CKestrinProduct::DequeueJob(LONG index) {
  if (!ValidIndex(index)) return E_FAIL;
  JobRecord* job = Job(index);
  ENGINE_LOG(kLogDiagnostic, "Dequeueing Job %s for encoding.", JobName(job).c_str());
  HRESULT hr = S_OK;
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    // The entry stays: the worker drops it when it reaches it.
    if (queue_.Contains(job)) {
      job->state = kJobReady;
    } else {
      hr = E_FAIL;
    }
  }
  if (FAILED(hr)) ENGINE_LOG(kLogError1, "Trying to dequeue non-queued job");
  NotifyJobChanged(index);
  return hr;
}

HRESULT CKestrinProduct::StopJob(LONG index) {
  JobRecord* job = Job(index);
  if (!job) return E_FAIL;
  MarkRunStopped(job);
  job->startRequested = 1;
  return job->sdkJob.IsSet() ? job->sdkJob->Stop() : E_FAIL;
}

HRESULT CKestrinProduct::InterruptJob(LONG index) {
  JobRecord* job = Job(index);
  if (!job) return E_FAIL;
  const LONG state = job->state;
  if (state != kJobEncoding && state != kJobPaused && state != kJobState7) return E_FAIL;
  InterlockedExchange(&shutdownFlag_, 1);
  // An exit's cancel, like a stop, may come while the worker waits for the
  // windows before the encode (a log-off's end right after Encode).
  MarkRunStopped(job);
  return job->sdkJob.IsSet() ? job->sdkJob->Cancel() : E_FAIL;
}

void CKestrinProduct::MarkRunStopped(JobRecord* job) {
  // The stop belongs to the run under way. Between taking the job and its
  // encode the worker waits for the window's updates, and the SDK drops a
  // stop or cancel that comes before its run: the worker reads this flag once
  // more just before the encode. A job that is not running keeps no stale flag.
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  if (runningJob_ == job) job->stopRequested = 1;
}

HRESULT CKestrinProduct::ClearPendingJobs() {
  ENGINE_LOG(kLogInformational, "Application clearing all pending jobs");
  std::lock_guard<std::mutex> guard(queue_.Mutex());
  // The head (the running job, or the next to run) stays.
  for (JobRecord* job : queue_.DropAllButHead()) job->state = kJobReady;
  return S_OK;
}

DWORD WINAPI CKestrinProduct::WorkerMain(void* cell) {
  CKestrinProduct* product = *static_cast<CKestrinProduct**>(cell);
  delete static_cast<CKestrinProduct**>(cell);
  product->RunWorker();
  SetEvent(product->workerEnded_.Get());
  return 0;
}

void CKestrinProduct::RunWorker() {
  queue_.Counter().WaitFor(1);
  while (!ShuttingDown()) {
    // Each pass consumes one count and removes at most the one entry it
    // examined: a job queued meanwhile keeps its entry.
    std::optional<JobQueue::Entry> examined;
    JobRecord* job = nullptr;
    {
      std::lock_guard<std::mutex> guard(queue_.Mutex());
      examined = queue_.Head();
      if (examined && examined->job->state == kJobQueued) {
        job = examined->job;
        job->state = kJobEncoding;
        runningJob_ = job;
        workerJob_ = job;
      }
    }
    if (job) EncodeHead(job);
    {
      // The run is wholly over: the job list may let the record go.
      std::lock_guard<std::mutex> guard(queue_.Mutex());
      workerJob_ = nullptr;
    }
    if (!ShuttingDown()) {
      {
        std::lock_guard<std::mutex> guard(queue_.Mutex());
        if (examined && queue_.RemoveHead(examined->serial)) examined->job->startRequested = 0;
      }
      NotifyJobChanged(-1);
      NotifyDestinations();
      NotifyEncodeState();
    }
    queue_.Counter().WaitFor(1);
  }
}

void CKestrinProduct::EncodeHead(JobRecord* job) {
  if (!ShuttingDown()) {
    NotifyJobChanged(-1);
    NotifySelection();
  }
  NameLogThread(JobName(job).c_str(), GetCurrentThreadId());
  capture_->ReclaimBeforeRun(job);

  const bool selected = SelectedJob() == job;
  ChangeJobForTheRun(job, &PrefiltersSeam::PrepareAudioPrefilters);
  // The selected job's encoding previews start before its encode.
  if (selected) NotifyStopPreviews(reinterpret_cast<LONG_PTR>(job));

  job->startTime = Now();
  job->endTime = kNoJobTime;
  // The request is met before the windows hear of the run: their refresh
  // waits for them, and a start still pending there kept Stop disabled
  // until the run's first progress.
  job->startRequested = 0;
  NotifyJobChanged(-1);
  NotifyDestinations();

  // No encode begins once the product is going, nor once the run was stopped.
  bool stopped = false;
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    stopped = job->stopRequested != 0;
  }
  const bool encode = job->sdkJob.IsSet() && !tearingDown_ && !stopped;
  // Taken as the encode is given the job: the user's edits up to here are
  // what it encodes, and any later one makes the done job ready again.
  if (encode) StoreRunSnapshot(*job);
  const HRESULT result = encode ? job->sdkJob->Encode(1) : E_ABORT;
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    runningJob_ = nullptr;
  }
  // Every status record of the run is handled before its final state shows.
  if (notifications_.IsSet()) notifications_->Flush();
  job->endTime = Now();
  FinishRun(job, result, selected);
}

void CKestrinProduct::ChangeJobForTheRun(JobRecord* job, void (PrefiltersSeam::*change)(JobRecord*)) {
  // The user edits jobs on the GUI thread: run there, the change has no edit
  // land between its comparisons with the snapshots and their stores, which
  // would take the edit for saved and let the exit lose it unasked, or for
  // encoded and leave the job done.
  const HRESULT hr = Defer(runChangeCounter_, [this, job, change] {
    ChangeForTheRun(*job, [this, job, change] { (prefilters_->*change)(job); });
  });
  if (FAILED(hr) && hr != E_ABORT) {
    ENGINE_LOG(kLogError1, "The run's audio prefilters could not be posted (0x%08lX)", static_cast<unsigned long>(hr));
  }
}

void CKestrinProduct::FinishRun(JobRecord* job, HRESULT result, bool selected) {
  LONG state = kJobDone;
  bool firstPassFailed = false;
  if (FAILED(result)) {
    BOOL twoPass = FALSE;
    const bool read = job->sdkJob.IsSet() && SUCCEEDED(job->sdkJob->GetBool("enableTwoPass", &twoPass));
    firstPassFailed = read && twoPass && !job->secondPassReached;
    state = firstPassFailed && job->stopRequested ? kJobReady : kJobError;
  }
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    job->state = state;
    job->statusText.clear();
    job->secondPassReached = 0;
    job->stopRequested = 0;
  }
  if (firstPassFailed) {
    BOOL showOutputAudio = FALSE;
    if (preferences_.IsSet()) preferences_->GetBool("Main", "ShowOutputAudio", &showOutputAudio);
    jobList_->SetAudioMonitorForPass(showOutputAudio);
  }
  // The selected job's encoding previews stop after its encode.
  if (selected) {
    NotifyRestartPreviews(reinterpret_cast<LONG_PTR>(job));
    NotifyStatisticsStop();
  }
  ChangeJobForTheRun(job, &PrefiltersSeam::FinishAudioPrefilters);
  bool onlyThisQueued;
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    const auto head = queue_.Head();
    onlyThisQueued = queue_.Size() == 1 && head && head->job == job;
  }
  const bool bringBack = onlyThisQueued && !ShuttingDown() && SelectedJob() == job;
  if (capture_->IsCaptureInput(job)) {
    capture_->ReleaseAfterRun(job, bringBack);
    NotifyClearCaptureMenus();
  } else if (bringBack) {
    NotifySelection();
    NotifyRestartSelectedPreviews();
  }
}
