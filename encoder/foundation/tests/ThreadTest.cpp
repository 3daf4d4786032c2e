#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "StagedLogSystem.h"
#include "core/com/Result.h"
#include "foundation/LogBinding.h"
#include "foundation/SignalCounter.h"
#include "foundation/Thread.h"

namespace {

DWORD WINAPI ReturnArgument(void* argument) {
  return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(argument));
}

// Waits for the counter's go, then adds 1 to `done`.
struct Gated {
  SignalCounter go;
  SignalCounter done;
  static DWORD WINAPI Run(void* argument) {
    auto* self = static_cast<Gated*>(argument);
    self->go.WaitFor(1);
    self->done.Add(1);
    return 7;
  }
};

DWORD WINAPI SetFlagLater(void* argument) {
  Sleep(50);
  static_cast<std::atomic<bool>*>(argument)->store(true);
  return 0;
}

// A thread that deletes its own object.
struct SelfOwned {
  Thread* thread = new Thread;
  // Given once Start has returned and the object holds the thread's handle.
  SignalCounter started;
  SignalCounter deleted;
  static DWORD WINAPI Run(void* argument) {
    auto* owner = static_cast<SelfOwned*>(argument);
    owner->started.WaitFor(1);
    delete owner->thread;
    owner->deleted.Add(1);
    return 0;
  }
};

// Logs its number at once, as its first work.
DWORD WINAPI LogFromThread(void* argument) {
  KSO_LOG(kLogDiagnostic, "from the logged thread %d.", static_cast<int>(reinterpret_cast<ULONG_PTR>(argument)));
  return 3;
}

// Waits (5 s at most) until `count` callers wait on the counter.
bool AwaitWaiters(SignalCounter& counter, LONG count) {
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 5000; SwitchToThread()) {
    if (counter.Waiting() == count) return true;
  }
  return false;
}

class ThreadTest : public testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedLogSystem(); }
};

}  // namespace

TEST_F(ThreadTest, WaitGivesTheExitCodeOnceAndMinusOneWithoutAHandle) {
  Thread thread;
  EXPECT_EQ(thread.Wait(), -1);
  EXPECT_FALSE(thread.Terminate());
  ASSERT_TRUE(thread.Start(ReturnArgument, reinterpret_cast<void*>(42), false));
  EXPECT_FALSE(thread.Start(ReturnArgument, nullptr, false));  // one thread per object
  EXPECT_EQ(thread.Wait(), 42);
  EXPECT_EQ(thread.Wait(), -1);
  EXPECT_NE(thread.GetThreadId(), 0u);
}

TEST_F(ThreadTest, DetachedThreadsRunWithoutAHandle) {
  Gated gated;
  Thread plain;
  LoggedThread logged;
  EXPECT_TRUE(plain.Start(Gated::Run, &gated, true));
  EXPECT_FALSE(logged.Start(Gated::Run, &gated, true));
  EXPECT_FALSE(plain.HasHandle());
  EXPECT_EQ(plain.Wait(), -1);
  gated.go.Add(2);
  EXPECT_EQ(gated.done.WaitFor(2, 5000), S_OK);
}

TEST_F(ThreadTest, DestroyingFromAnotherThreadWaitsAndFromItsOwnReturns) {
  std::atomic<bool> ended{false};
  {
    Thread thread;
    ASSERT_TRUE(thread.Start(SetFlagLater, &ended, false));
  }
  EXPECT_TRUE(ended.load());

  // The destructor on the thread itself neither blocks nor waits for itself.
  SelfOwned self;
  ASSERT_TRUE(self.thread->Start(SelfOwned::Run, &self, false));
  self.started.Add(1);
  EXPECT_EQ(self.deleted.WaitFor(1, 5000), S_OK);
}

// Each thread logs before anything else, so its registration must come
// before it runs; many threads make a late one show.
TEST_F(ThreadTest, LoggedThreadsAreRegisteredAsChildrenOfTheirStarterBeforeTheyRun) {
  constexpr int kThreads = 1000;
  // Busy processors take the starter off its processor at any point, also
  // between a thread's creation and its registration.
  std::atomic<bool> busy{true};
  std::vector<std::thread> spinners;
  for (unsigned index = 0; index < 2 * std::thread::hardware_concurrency(); ++index) {
    spinners.emplace_back([&] {
      while (busy.load()) {
      }
    });
  }
  std::vector<DWORD> ids;
  for (int index = 0; index < kThreads; ++index) {
    LoggedThread thread;
    ASSERT_TRUE(thread.Start(LogFromThread, reinterpret_cast<void*>(static_cast<ULONG_PTR>(index)), false));
    EXPECT_EQ(thread.Wait(), 3);
    EXPECT_FALSE(thread.Terminate());
    ids.push_back(thread.GetThreadId());
  }
  busy = false;
  for (std::thread& spinner : spinners) spinner.join();
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  int unregistered = 0;
  for (int index = 0; index < kThreads; ++index) {
    const auto found =
        testsupport::RecordsStartingWith(records.Get(), "from the logged thread " + std::to_string(index) + ".");
    ASSERT_EQ(found.size(), 1u) << index;
    EXPECT_EQ(found[0].thread, ids[index]) << index;
    if (found[0].parentThread != GetCurrentThreadId()) ++unregistered;
  }
  EXPECT_EQ(unregistered, 0) << "of " << kThreads << " threads";
}

TEST(SignalCounterTest, AdditionsAccumulateAndEachOneLetsOneWaiterThrough) {
  SignalCounter counter(2);
  EXPECT_EQ(counter.WaitFor(1), S_OK);
  EXPECT_EQ(counter.WaitFor(1), S_OK);
  EXPECT_EQ(counter.WaitFor(1, 0), KSO_E_TIMEOUT);
  EXPECT_EQ(counter.WaitFor(1, 30), KSO_E_TIMEOUT);

  // A target of 3 stays blocked through additions of less made during the
  // wait, which stay in the total.
  std::thread adder([&] {
    EXPECT_TRUE(AwaitWaiters(counter, 1));
    counter.Add(1);
    counter.Add(1);
  });
  EXPECT_EQ(counter.WaitFor(3, 500), KSO_E_TIMEOUT);
  adder.join();
  // The third lets a waiter on another thread through, which takes all 3 off.
  std::atomic<int> taken{0};
  std::thread big([&] {
    if (counter.WaitFor(3, 5000) == S_OK) taken += 3;
  });
  EXPECT_TRUE(AwaitWaiters(counter, 1));
  counter.Add(1);
  big.join();
  EXPECT_EQ(taken.load(), 3);
  EXPECT_EQ(counter.WaitFor(1, 0), KSO_E_TIMEOUT);

  // Two waiters and two additions of 1: each addition lets exactly one
  // through and is taken off, so both pass and nothing is left over.
  std::thread first([&] {
    if (counter.WaitFor(1, 5000) == S_OK) ++taken;
  });
  std::thread second([&] {
    if (counter.WaitFor(1, 5000) == S_OK) ++taken;
  });
  EXPECT_TRUE(AwaitWaiters(counter, 2));
  counter.Add(1);
  counter.Add(1);
  first.join();
  second.join();
  EXPECT_EQ(taken.load(), 5);
  EXPECT_EQ(counter.WaitFor(1, 0), KSO_E_TIMEOUT);
}

TEST(SignalCounterTest, ATimedOutWaiterDoesNotDisturbTheOthers) {
  SignalCounter counter;
  std::atomic<bool> passed{false};
  std::thread waiter([&] { passed = counter.WaitFor(1, 5000) == S_OK; });
  EXPECT_TRUE(AwaitWaiters(counter, 1));
  EXPECT_EQ(counter.WaitFor(1, 0), KSO_E_TIMEOUT);
  EXPECT_EQ(counter.WaitFor(1, 20), KSO_E_TIMEOUT);
  counter.Add(1);
  waiter.join();
  EXPECT_TRUE(passed.load());
}
