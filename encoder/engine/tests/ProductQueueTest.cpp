// The queue operations and the worker on the real SDK stand-in: order of
// runs, dequeue and clear, refused indexes and the final states of runs.
#include "ProductFixture.h"

namespace {

using ProductQueue = ProductTest;

TEST_F(ProductQueue, TwoStartsRunInQueueOrder) {
  const LONG first = AddJob({.name = "first", .stepMs = 20});
  const LONG second = AddJob({.name = "second", .stepMs = 2});
  ASSERT_EQ(product_->StartEncoding(first), S_OK);
  ASSERT_EQ(product_->StartEncoding(second), S_OK);
  ASSERT_TRUE(WaitForState(first, kJobEncoding));
  EXPECT_EQ(StateOf(second), kJobQueued);
  ASSERT_TRUE(WaitForRunEnd(second));
  EXPECT_EQ(StateOf(first), kJobDone);
  EXPECT_EQ(StateOf(second), kJobDone);
  EXPECT_LE(JobAt(first)->endTime, JobAt(second)->startTime);
  EXPECT_EQ(JobAt(second)->startRequested, 0);
  EXPECT_TRUE(host_->PumpUntil([&] {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    return product_->Queue().Size() == 0;
  }));
  EXPECT_EQ(views_.offGuiThread, 0) << "deferred work ran off the GUI thread";
}

// The worker takes the job, then waits for the window's updates before it
// encodes; a stop given in between ends the run instead of being lost.
TEST_F(ProductQueue, AStopBeforeTheEncodeBeginsEndsTheRun) {
  const LONG job = AddJob({.name = "long", .stepMs = 60000});
  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  // No messages run here, so the worker waits for this thread before its encode.
  for (int waited = 0; StateOf(job) != kJobEncoding && waited < 10000; ++waited) Sleep(1);
  ASSERT_EQ(StateOf(job), kJobEncoding);
  product_->StopJob(job);
  ASSERT_TRUE(WaitForRunEnd(job)) << "the stop was lost: the run went on for its minute-long step";
  EXPECT_EQ(StateOf(job), kJobError);
}

// Once the encode is under way its start is no longer pending: the job
// views' last refresh before it sees none, so Stop is offered at once.
TEST_F(ProductQueue, TheRefreshBeforeTheEncodeSeesNoStartPending) {
  const LONG job = AddJob({.name = "long", .stepMs = 60000});
  std::vector<LONG> pending;  // at each refresh of the encoding job
  views_.onJobsChanged = [&](const std::vector<LONG>&) {
    if (StateOf(job) == kJobEncoding) pending.push_back(product_->GetStartRequested(job));
  };
  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  // The worker's two refreshes: the job taken, then its encode begun.
  ASSERT_TRUE(host_->PumpUntil([&] { return pending.size() >= 2; }));
  EXPECT_EQ(pending[1], 0) << "Stop stays disabled until the run's first progress";
  product_->StopJob(job);
  ASSERT_TRUE(WaitForRunEnd(job));
  views_.onJobsChanged = nullptr;
}

TEST_F(ProductQueue, DequeuedJobIsDroppedUnencoded) {
  const LONG running = AddJob({.name = "running", .stepMs = 50});
  const LONG waiting = AddJob({.name = "waiting"});
  product_->StartEncoding(running);
  ASSERT_TRUE(WaitForState(running, kJobEncoding));
  ASSERT_EQ(product_->QueueJob(waiting), S_OK);
  EXPECT_EQ(JobAt(waiting)->startRequested, 0);
  ASSERT_EQ(product_->DequeueJob(waiting), S_OK);
  EXPECT_EQ(StateOf(waiting), kJobReady);
  product_->StopJob(running);
  ASSERT_TRUE(WaitForRunEnd(running));
  // Its entry became the head and was dropped without a run.
  EXPECT_TRUE(host_->PumpUntil([&] {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    return product_->Queue().Size() == 0;
  }));
  EXPECT_EQ(StateOf(waiting), kJobReady);
  EXPECT_EQ(JobAt(waiting)->startTime, kNoJobTime);
}

TEST_F(ProductQueue, DequeueOfAJobNotQueuedFailsAndLogs) {
  const LONG job = AddJob({});
  const size_t before = LogLines("Trying to dequeue non-queued job");
  EXPECT_EQ(product_->DequeueJob(job), E_FAIL);
  EXPECT_EQ(StateOf(job), kJobNew);
  EXPECT_EQ(LogLines("Trying to dequeue non-queued job"), before + 1);
}

TEST_F(ProductQueue, ClearKeepsOnlyTheHead) {
  const LONG running = AddJob({.name = "running", .stepMs = 50});
  const LONG a = AddJob({.name = "a"});
  const LONG b = AddJob({.name = "b"});
  product_->StartEncoding(running);
  ASSERT_TRUE(WaitForState(running, kJobEncoding));
  // One entry: nothing changes.
  EXPECT_EQ(product_->ClearPendingJobs(), S_OK);
  EXPECT_EQ(StateOf(running), kJobEncoding);
  // Three entries: the last two go back to ready.
  product_->QueueJob(a);
  product_->QueueJob(b);
  EXPECT_EQ(product_->ClearPendingJobs(), S_OK);
  EXPECT_EQ(StateOf(a), kJobReady);
  EXPECT_EQ(StateOf(b), kJobReady);
  EXPECT_EQ(StateOf(running), kJobEncoding);
  {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    EXPECT_EQ(product_->Queue().Size(), 1u);
  }
  product_->StopJob(running);
  ASSERT_TRUE(WaitForRunEnd(running));
}

TEST_F(ProductQueue, IndexesAtOrPastTheEndChangeNothing) {
  AddJob({});
  AddJob({});
  using Operation = HRESULT (STDMETHODCALLTYPE CKestrinProduct::*)(LONG);
  const Operation operations[] = {&CKestrinProduct::StartEncoding, &CKestrinProduct::QueueJob,
                                  &CKestrinProduct::DequeueJob,    &CKestrinProduct::StopJob,
                                  &CKestrinProduct::InterruptJob};
  for (Operation operation : operations) {
    for (LONG index : {2, 3, -1}) {
      EXPECT_EQ((product_->*operation)(index), E_FAIL) << "index " << index;
    }
  }
  std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
  EXPECT_EQ(product_->Queue().Size(), 0u);
  EXPECT_EQ(StateOf(0), kJobNew);
  EXPECT_EQ(StateOf(1), kJobNew);
}

TEST_F(ProductQueue, AJobWithoutAReadableProfileKeepsItsLastAudienceIndex) {
  const LONG job = AddJob({});
  JobAt(job)->MonitoredAudience() = 2;
  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  ASSERT_TRUE(WaitForRunEnd(job));
  std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
  EXPECT_EQ(JobAt(job)->MonitoredAudience(), 2);
}

TEST_F(ProductQueue, InterruptOfAQueuedJobIsRefusedAndSetsNoFlag) {
  const LONG running = AddJob({.name = "running", .stepMs = 50});
  const LONG queued = AddJob({.name = "queued"});
  product_->StartEncoding(running);
  ASSERT_TRUE(WaitForState(running, kJobEncoding));
  product_->QueueJob(queued);
  EXPECT_EQ(product_->InterruptJob(queued), E_FAIL);
  product_->StopJob(running);
  // Without the shutdown flag the worker goes on to the queued job.
  ASSERT_TRUE(WaitForRunEnd(queued));
  EXPECT_EQ(StateOf(queued), kJobDone);
}

struct FinalStateCase {
  const char* what;
  bool twoPass;
  const char* stopAtText;  // the status text at which the job is stopped; null: not stopped
  LONG failAt;
  LONG expected;
};

class ProductFinalStates : public ProductTest, public ::testing::WithParamInterface<FinalStateCase> {};

TEST_P(ProductFinalStates, RunEndsInItsState) {
  const FinalStateCase& c = GetParam();
  const LONG job = AddJob({.name = c.what, .stepMs = c.stopAtText ? 40u : 2u, .twoPass = c.twoPass,
                           .failAtPercent = c.failAt});
  const JobTime before = static_cast<JobTime>(time(nullptr));
  product_->StartEncoding(job);
  if (c.stopAtText) {
    ASSERT_TRUE(WaitForText(job, c.stopAtText));
    product_->StopJob(job);
  }
  ASSERT_TRUE(WaitForRunEnd(job));
  EXPECT_EQ(StateOf(job), c.expected);
  EXPECT_GE(JobAt(job)->startTime, before);
  EXPECT_GE(JobAt(job)->endTime, JobAt(job)->startTime);
  EXPECT_EQ(JobAt(job)->stopRequested, 0);
  EXPECT_EQ(JobAt(job)->secondPassReached, 0);
  std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
  EXPECT_EQ(JobAt(job)->statusText, "");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProductFinalStates,
    ::testing::Values(FinalStateCase{"TwoPassStoppedInPass1", true, "Analyzing (1st pass)", -1, kJobReady},
                      FinalStateCase{"TwoPassStoppedInPass2", true, "Encoding (2nd Pass)", -1, kJobError},
                      FinalStateCase{"OnePassFailure", false, nullptr, 40, kJobError},
                      FinalStateCase{"Success", false, nullptr, -1, kJobDone}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
