// Random job-list and queue operations through IKestrinProduct on the GUI
// thread while short stand-in runs encode and their records flow: jobs are
// created, queued, dequeued, stopped, removed and selected. No job is left
// queued or encoding, no queue entry outlives its job, nothing deadlocks
// (ctest's time-out guards). Fixed seed, bounded count.
#include <random>

#include "JobListFixture.h"
#include "kestrin/ProductFaces.h"

namespace {

using JobListStress = JobListTest;

TEST_F(JobListStress, RandomOperationsThroughTheProductFaceSettleEveryJob) {
  constexpr int kOperations = 1000;
  constexpr LONG kMostJobs = 24;
  InterfacePtr<IKestrinProduct> product;
  ASSERT_EQ(product.QueryFrom(productRef_.Get()), S_OK);
  WriteJobFile("default.ctjf", "template", folder_ + "talk.avi");  // runs of a few milliseconds
  for (int i = 0; i < 8; ++i) ASSERT_EQ(product->CreateDefaultJob(i % 2), S_OK);
  std::mt19937 random(20261213);
  const auto anyJob = [&] {
    const LONG count = product_->JobCount();
    return count ? static_cast<LONG>(random() % (count + 1)) : 0;  // sometimes one past the end
  };
  int removed = 0, done = 0;
  for (int step = 0; step < kOperations; ++step) {
    const int operation = static_cast<int>(random() % 100);
    if (operation < 10) {
      if (product_->JobCount() < kMostJobs) product->CreateDefaultJob(operation % 2);
    } else if (operation < 35) {
      product->StartEncoding(anyJob());
    } else if (operation < 55) {
      product->QueueJob(anyJob());
    } else if (operation < 68) {
      product->DequeueJob(anyJob());
    } else if (operation < 76) {
      product->StopJob(anyJob());
    } else if (operation < 88) {
      const LONG indices[2] = {anyJob(), anyJob()};
      const LONG before = product_->JobCount();
      if (SUCCEEDED(product->RemoveJobs(1 + operation % 2, indices, 0, operation % 2))) {
        removed += before - product_->JobCount();
      }
    } else {
      const LONG indices[3] = {anyJob(), anyJob(), anyJob()};
      product->SelectJobs(indices, static_cast<LONG>(random() % 4), operation % 2);
    }
    host_->PumpUntil([] { return false; }, step % 10 == 0 ? 1 : 0);
    done += product->GetJobState(anyJob()) == kJobDone ? 1 : 0;
  }
  EXPECT_GT(removed, 0);
  EXPECT_GT(done, 0) << "runs ended meanwhile";
  ASSERT_TRUE(host_->PumpUntil(
      [&] {
        std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
        return product_->Queue().Size() == 0;
      },
      60000));
  for (LONG job = 0; job < product_->JobCount(); ++job) {
    EXPECT_NE(product->GetJobState(job), kJobQueued) << job;
    EXPECT_NE(product->GetJobState(job), kJobEncoding) << job;
  }
  EXPECT_EQ(views_.offGuiThread, 0);
  // Every job can go now.
  std::vector<LONG> all(product_->JobCount());
  for (LONG i = 0; i < static_cast<LONG>(all.size()); ++i) all[i] = i;
  EXPECT_EQ(product->RemoveJobs(static_cast<LONG>(all.size()), all.data(), 0, 1), S_OK);
  EXPECT_EQ(product_->JobCount(), 0);
}

}  // namespace
