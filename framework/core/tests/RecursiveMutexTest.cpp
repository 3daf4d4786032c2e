// The recursive mutex of the components that a call may enter again on the
// same thread: its owner gets in again, other threads only after the last
// unlock, and a destroyed one has given back all it took.
#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "ProcessFigures.h"
#include "core/util/RecursiveMutex.h"

namespace {

bool OtherThreadGetsIn(RecursiveMutex& mutex) {
  return std::async(std::launch::async, [&mutex] {
           if (!mutex.try_lock()) return false;
           mutex.unlock();
           return true;
         }).get();
}

void LockAndDestroy() {
  RecursiveMutex mutex;
  std::lock_guard<RecursiveMutex> outer(mutex);
  std::lock_guard<RecursiveMutex> inner(mutex);
}

TEST(RecursiveMutexTest, LetsItsOwnerInAgainAndOtherThreadsOnlyAfterTheLastUnlock) {
  RecursiveMutex mutex;
  std::unique_lock<RecursiveMutex> outer(mutex);
  ASSERT_TRUE(mutex.try_lock());
  EXPECT_FALSE(OtherThreadGetsIn(mutex));
  mutex.unlock();
  EXPECT_FALSE(OtherThreadGetsIn(mutex));
  outer.unlock();
  EXPECT_TRUE(OtherThreadGetsIn(mutex));
}

TEST(RecursiveMutexTest, GivesBackWhatItTookOnceDestroyed) {
  constexpr int kRounds = 1000;
  LockAndDestroy();  // what a first lock sets up for the whole process
  const auto before = static_cast<long long>(testsupport::MeasureProcess().heapBytes);
  for (int round = 0; round < kRounds; ++round) LockAndDestroy();
  const auto after = static_cast<long long>(testsupport::MeasureProcess().heapBytes);
  // std::recursive_mutex kept a 24-byte record each round.
  EXPECT_LT(after - before, kRounds) << after - before << " bytes kept by " << kRounds << " mutexes";
}

}  // namespace
