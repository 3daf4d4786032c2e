// Whether a job can be encoded: a usable input, at least one output, no
// failed output, no VBR audience with a legacy push server, an audience.
#include "engine/JobBags.h"
#include "engine/JobOutputRules.h"
#include "engine/JobQueries.h"
#include "engine/JobSnapshots.h"
#include "engine/JobViews.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/StatisticsManagerFaces.h"

namespace {

bool HasUsableInput(const JobRecord& job) {
  auto input = FirstInputOf(job);
  const std::string status = BagString(input.Get(), "Status");
  return input.IsSet() && (status == "Okay" || status == "InvalidStream" || status == "Hibernating");
}

bool IsReady(JobRecord& job) {
  bool failedOutput = false;
  for (const JobOutputState& state : job.outputStates) failedOutput = failedOutput || state.state == 6;
  const bool conflicting = JobIsVBR(job.sdkJob.Get()) && JobHasLegacyPush(job.sdkJob.Get());
  return HasUsableInput(job) && !job.outputs.empty() && !failedOutput && !conflicting && JobAudienceCount(&job) > 0;
}

// The states readiness may change: a queued, encoding or paused job belongs
// to the queue and the worker.
bool ReadinessMayChange(LONG state) {
  return state == kJobNew || state == kJobReady || state == kJobDone || state == kJobError;
}

}  // namespace

void JobViews::ReevaluateJobReadiness(LONG index, bool updateViews) {
  JobRecord* job = product_.Job(index);
  if (!job) return;
  const bool ready = IsReady(*job);
  // Asked before the lock: the snapshot is the SDK's work.
  const bool changed = ready && JobChangedSinceRun(*job);
  LONG previous, now;
  {
    std::lock_guard<std::mutex> guard(product_.Queue().Mutex());
    previous = job->state;
    if (ReadinessMayChange(previous)) {
      if (!ready) {
        job->state = kJobNew;
      } else if (previous == kJobNew || (previous == kJobDone && changed)) {
        job->state = kJobReady;
      }
    }
    now = job->state;
  }
  auto main = product_.Managers().Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
  if (!ready && ReadinessMayChange(previous) && updateViews && main.IsSet()) main->SetEncodeState(3, 1);
  if (updateViews && main.IsSet()) {
    const std::vector<JobRecord*> jobs = product_.JobPointers();
    main->SetJobList(jobs.data(), jobs.data() + jobs.size());
  }
  if (product_.SelectedJob() != job) return;
  if (previous == kJobDone && now != kJobDone) {
    if (updateViews && main.IsSet()) main->SetEncodeState(3, 1);
    EncodeStateDisplay();
  }
  if (!updateViews) return;
  product_.OpenWindow(kWindowStatistics);
  if (auto statistics = product_.Managers().Get<IKestrinStatisticsWindowManager>(ManagerSlot::kStatistics);
      statistics.IsSet()) {
    statistics->JobSelectionChanged(1, job);
  }
}
