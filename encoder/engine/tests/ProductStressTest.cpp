// Random queue operations from the GUI thread while short runs encode and
// their records flow: nothing blocks, and every job settles. Fixed seed,
// bounded count; ctest's time-out guards against a deadlock.
#include <random>

#include "ProductFixture.h"

namespace {

using ProductStress = ProductTest;

TEST_F(ProductStress, RandomOperationsLeaveNoJobQueuedOrEncoding) {
  constexpr int kJobs = 50;
  constexpr int kOperations = 1000;
  std::mt19937 random(20261213);
  for (int i = 0; i < kJobs; ++i) {
    AddJob({.name = "stress", .stepMs = static_cast<ULONG>(1 + i % 3)});
  }
  std::uniform_int_distribution<LONG> anyJob(0, kJobs - 1);
  std::uniform_int_distribution<int> anyOperation(0, 99);
  for (int step = 0; step < kOperations; ++step) {
    const LONG job = anyJob(random);
    const int operation = anyOperation(random);
    if (operation < 35) {
      product_->StartEncoding(job);
    } else if (operation < 65) {
      product_->QueueJob(job);
    } else if (operation < 85) {
      product_->DequeueJob(job);
    } else if (operation < 97) {
      product_->StopJob(job);
    } else {
      product_->ClearPendingJobs();
    }
    // The GUI thread goes on pumping between operations, as a user's would.
    host_->PumpUntil([] { return false; }, step % 10 == 0 ? 1 : 0);
  }
  // Let what remains queued run out.
  ASSERT_TRUE(host_->PumpUntil(
      [&] {
        std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
        return product_->Queue().Size() == 0;
      },
      60000));
  for (LONG job = 0; job < kJobs; ++job) {
    EXPECT_NE(StateOf(job), kJobQueued) << job;
    EXPECT_NE(StateOf(job), kJobEncoding) << job;
  }
  EXPECT_EQ(views_.offGuiThread, 0);
}

}  // namespace
