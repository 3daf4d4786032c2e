// The log-system stand-in's side of the log viewer: observers hear every
// message from a thread of the log system, each writer's in its order, and
// a slow observer never holds a writer up; the areas it logs under enumerate.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProcessFigures.h"
#include "StagedLogSystem.h"
#include "core/com/AggregatableObject.h"
#include "core/dll/ModuleFunction.h"
#include "encoder/LogSystemFaces.h"
#include "foundation/HandleOwner.h"
#include "foundation/LogBinding.h"

namespace {

class RecordingObserver final : public MultiInterfaceObject<IKSOLogObserver> {
 public:
  // When set, each message waits for it before it is recorded: an event set
  // once lets them all go, a semaphore one per count.
  HANDLE gate = nullptr;
  // Set as a message comes, before the gate.
  HANDLE entered = nullptr;
  std::atomic<bool> inCall{false};
  std::mutex lock;
  std::vector<std::string> texts;
  std::vector<DWORD> threads;

  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnLogMessage(const char* source, unsigned long, long, const char* areaName, long,
                                         long, const char* text, const char* job) override {
    inCall = true;
    if (entered) SetEvent(entered);
    if (gate) WaitForSingleObject(gate, INFINITE);
    std::lock_guard<std::mutex> guard(lock);
    texts.push_back(std::string(source) + "|" + areaName + "|" + text + "|" + job);
    threads.push_back(GetCurrentThreadId());
    inCall = false;
    return S_OK;
  }
};

class LogObserverDelivery : public ::testing::Test {
 protected:
  LogObserverDelivery() {
    testsupport::UseStagedLogSystem();
    testsupport::LogRecords();
    module_ = GetModuleHandleA("eqlo3290.dll");
    const auto entry = ModuleFunction<HRESULT(__cdecl*)(ILogSystem**)>(module_, "KSOGetLogSystemInterface");
    drain_ = ModuleFunction<DrainLogMessagesProc>(module_, "DrainLogMessages");
    inject_ = ModuleFunction<InjectLogMessageProc>(module_, "InjectLogMessage");
    setFullWait_ = ModuleFunction<SetLogFullWaitProc>(module_, "SetLogFullWait");
    countWaits_ = ModuleFunction<CountLogWriterWaitsProc>(module_, "CountLogWriterWaits");
    if (entry) entry(system_.Receive());
    if (system_.IsSet()) system_->GetObserverRegistry(registry_.Receive());
    IUnknown* made = nullptr;
    CreateAggregatable<RecordingObserver>(nullptr, &made);
    observer_ = InterfacePtr<IUnknown>::Adopt(made);
  }
  ~LogObserverDelivery() override {
    if (registry_.IsSet()) registry_->Unregister(observer_.Get(), 0);
    if (setFullWait_) setFullWait_(kLogFullWaitMilliseconds);
  }
  RecordingObserver& Observer() { return *static_cast<RecordingObserver*>(static_cast<AggregatableObject*>(observer_.Get())); }
  // What the writers that waited for room met since `before`.
  LogWriterWaits WaitsSince(const LogWriterWaits& before) const {
    LogWriterWaits now{};
    countWaits_(&now);
    return {now.waited - before.waited, now.ranOut - before.ranOut, now.wokenWithoutRoom - before.wokenWithoutRoom};
  }
  LogWriterWaits WaitsNow() const { return WaitsSince({}); }

  HMODULE module_ = nullptr;
  InterfacePtr<ILogSystem> system_;
  InterfacePtr<IKSOLogObserverRegistry> registry_;
  InterfacePtr<IUnknown> observer_;
  DrainLogMessagesProc drain_ = nullptr;
  InjectLogMessageProc inject_ = nullptr;
  SetLogFullWaitProc setFullWait_ = nullptr;
  CountLogWriterWaitsProc countWaits_ = nullptr;
};

TEST_F(LogObserverDelivery, WritersOfFourThreadsAreHeardEachInItsOrderFromAnotherThread) {
  ASSERT_TRUE(registry_.IsSet());
  ASSERT_EQ(registry_->Register(observer_.Get(), 0, 0, 1), S_OK);
  constexpr int kPerThread = 250;
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) LogMessage(kLogWarning, kLogAreaEncoderUI, "order %d %d", t, i);
    });
  }
  for (auto& writer : writers) writer.join();
  ASSERT_EQ(drain_(10000), S_OK);
  RecordingObserver& observer = Observer();
  std::lock_guard<std::mutex> guard(observer.lock);
  int next[4] = {0, 0, 0, 0};
  int heard = 0;
  for (size_t i = 0; i < observer.texts.size(); ++i) {
    int t = -1;
    int n = -1;
    if (std::sscanf(observer.texts[i].c_str(), "Morvane|Encoder UI|order %d %d|", &t, &n) != 2) continue;
    EXPECT_EQ(n, next[t]++);
    EXPECT_NE(observer.threads[i], GetCurrentThreadId());
    ++heard;
  }
  EXPECT_EQ(heard, 4 * kPerThread);
}

// The viewer's Job column shows what the log file tags a line with: the
// name the writing thread was given, none for a thread never named.
TEST_F(LogObserverDelivery, AMessageCarriesItsThreadsNameAsItsJob) {
  ASSERT_EQ(registry_->Register(observer_.Get(), 0, 0, 1), S_OK);
  std::thread([] {
    LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "unnamed");
    NameLogThread("news", GetCurrentThreadId());
    LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "named");
    NameLogThread("", GetCurrentThreadId());
    LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "named no more");
  }).join();
  ASSERT_EQ(drain_(10000), S_OK);
  RecordingObserver& observer = Observer();
  std::lock_guard<std::mutex> guard(observer.lock);
  EXPECT_EQ(observer.texts, (std::vector<std::string>{"Morvane|Encoder UI|unnamed|", "Morvane|Encoder UI|named|news",
                                                       "Morvane|Encoder UI|named no more|"}));
}

TEST_F(LogObserverDelivery, AnObserverHeldUpDoesNotHoldUpTheWriters) {
  ASSERT_TRUE(countWaits_);
  ASSERT_EQ(registry_->Register(observer_.Get(), 0, 0, 1), S_OK);
  HandleOwner gate(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  Observer().gate = gate.Get();
  const LogWriterWaits before = WaitsNow();
  for (int i = 0; i < 1000; ++i) inject_("Morvane", kLogError, 9, "Encoder UI", 0, std::to_string(i).c_str(), "job");
  EXPECT_EQ(WaitsSince(before).waited, 0u) << "a writer waited for the observer";
  EXPECT_EQ(drain_(50), E_FAIL);
  SetEvent(gate.Get());
  ASSERT_EQ(drain_(10000), S_OK);
  RecordingObserver& observer = Observer();
  std::lock_guard<std::mutex> guard(observer.lock);
  ASSERT_EQ(observer.texts.size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(observer.texts[i], "Morvane|Encoder UI|" + std::to_string(i) + "|job");
  // Unregistered, it hears nothing more.
  ASSERT_EQ(registry_->Unregister(observer_.Get(), 0), S_OK);
  EXPECT_EQ(registry_->Unregister(observer_.Get(), 0), S_FALSE);
}

// The owner of an observer unloads its DLL once it has unregistered it (the
// file writer's): the delivery thread, still handing it a batch, then ran
// the rest of its call and its last release in code no longer there. An
// unregistration returns once the delivery thread is done with it.
TEST_F(LogObserverDelivery, AnUnregisteredObserverIsNeitherCalledNorHeldByTheDeliveryThread) {
  ASSERT_EQ(registry_->Register(observer_.Get(), 0, 0, 1), S_OK);
  HandleOwner gate(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  HandleOwner entered(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  Observer().gate = gate.Get();
  Observer().entered = entered.Get();
  inject_("Morvane", kLogError, 9, "Encoder UI", 0, "in hand", "job");
  ASSERT_EQ(WaitForSingleObject(entered.Get(), 10000), WAIT_OBJECT_0);
  HandleOwner unregistered(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  bool calledAtReturn = false;
  ULONG referencesAtReturn = 0;
  std::thread owner([&] {
    EXPECT_EQ(registry_->Unregister(observer_.Get(), 0), S_OK);
    calledAtReturn = Observer().inCall;
    observer_->AddRef();
    referencesAtReturn = observer_->Release();
    SetEvent(unregistered.Get());
  });
  // Time for a return that does not wait for the delivery; a slower one
  // only lets this run miss the fault.
  EXPECT_EQ(WaitForSingleObject(unregistered.Get(), 500), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(gate.Get());
  owner.join();
  EXPECT_FALSE(calledAtReturn);
  EXPECT_EQ(referencesAtReturn, 1u) << "the delivery thread still held the observer";
  ASSERT_EQ(drain_(10000), S_OK);
}

// 64 writers of 1 MB messages and an observer that does not move: the log
// system held every message past its bound (hundreds of megabytes), and each
// write at the bound waited out its time. Now the queue holds its bound,
// only the writers that came before the first drop wait, each once, and the
// observer, once it moves, hears every message kept and last a line that
// counts the others. (The writers all return while the observer does not
// move: their wait is bounded.)
TEST_F(LogObserverDelivery, AStalledObserverKeepsTheQueueToItsBoundAndHearsHowManyWereDropped) {
  ASSERT_TRUE(countWaits_);
  ASSERT_EQ(registry_->Register(observer_.Get(), 0, 0, 1), S_OK);
  HandleOwner gate(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  Observer().gate = gate.Get();
  constexpr int kWriters = 64;
  constexpr int kEach = 4;
  const std::string megabyte(1 << 20, 'x');
  const size_t before = testsupport::MeasureProcess().committedBytes;
  const LogWriterWaits waitsBefore = WaitsNow();
  std::vector<std::thread> writers;
  for (int t = 0; t < kWriters; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) inject_("Morvane", kLogError, 9, "Encoder UI", 0, megabyte.c_str(), "job");
    });
  }
  for (auto& writer : writers) writer.join();
  const double heldMegabytes = (static_cast<double>(testsupport::MeasureProcess().committedBytes) - before) / 1048576;
  // The bound of the queue and some room for the writers' threads.
  EXPECT_LT(heldMegabytes, kLogQueueByteBound / 1048576.0 + 12);
  // Nothing moved, so every wait ran out; one a message would be 241 or so.
  const LogWriterWaits waits = WaitsSince(waitsBefore);
  EXPECT_GE(waits.ranOut, 1u);
  EXPECT_LE(waits.ranOut, static_cast<ULONG>(kWriters)) << "a writer waited out its time more than once";
  EXPECT_EQ(waits.waited, waits.ranOut);

  SetEvent(gate.Get());
  ASSERT_EQ(drain_(10000), S_OK);
  RecordingObserver& observer = Observer();
  std::lock_guard<std::mutex> guard(observer.lock);
  const std::string heard = "Morvane|Encoder UI|" + megabyte + "|job";
  const auto kept = static_cast<unsigned long>(std::count(observer.texts.begin(), observer.texts.end(), heard));
  EXPECT_GE(kept, kLogQueueByteBound / megabyte.size() / 2);
  ASSERT_EQ(observer.texts.size(), kept + 1);
  unsigned long dropped = 0;
  const std::string& notice = observer.texts.back();
  ASSERT_EQ(std::sscanf(notice.c_str(), "Morvane|Encoder UI|%lu log messages were dropped", &dropped), 1) << notice;
  EXPECT_EQ(kept + dropped, static_cast<unsigned long>(kWriters * kEach));
}

// Writers that wait for room are served in the order they came, and each
// place freed wakes only the writer it was taken for: waking every waiting
// writer at each place let a later writer take it, and made many writers
// take turns at the lock for nothing. The writers wait as long as the test
// takes to line them up and free the places: with the product's 2 s, a
// loaded machine let the first writer's wait run out first.
TEST_F(LogObserverDelivery, EachPlaceFreedWakesTheFirstWaitingWriterAlone) {
  const auto waitForWriters = ModuleFunction<WaitForWaitingLogWritersProc>(module_, "WaitForWaitingLogWriters");
  ASSERT_TRUE(waitForWriters && setFullWait_ && countWaits_);
  setFullWait_(INFINITE);
  ASSERT_EQ(registry_->Register(observer_.Get(), 0, 0, 1), S_OK);
  // The observer takes one message per step; every message is a megabyte,
  // so that the delivery frees one place at a time.
  HandleOwner step(CreateSemaphoreA(nullptr, 0, 1000, nullptr));
  Observer().gate = step.Get();
  // Fifteen fill the queue: a sixteenth would pass its 16 MB.
  constexpr int kFill = 15;
  const auto write = [&](const std::string& label) {
    inject_("Morvane", kLogError, 9, "Encoder UI", 0, (label + " " + std::string(1 << 20, 'x')).c_str(), "job");
  };
  for (int i = 0; i < kFill; ++i) write("fill " + std::to_string(i));
  const LogWriterWaits waitsBefore = WaitsNow();
  constexpr int kWriters = 4;
  std::vector<HandleOwner> done;
  done.reserve(kWriters);
  std::vector<std::thread> writers;
  for (int t = 0; t < kWriters; ++t) {
    done.emplace_back(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    writers.emplace_back([&, t] {
      write("writer " + std::to_string(t));
      SetEvent(done[static_cast<size_t>(t)].Get());
    });
    EXPECT_EQ(waitForWriters(static_cast<ULONG>(t + 1), 10000), S_OK) << "writer " << t << " did not wait";
  }
  for (int t = 0; t < kWriters; ++t) {
    ReleaseSemaphore(step.Get(), 1, nullptr);
    std::vector<HANDLE> waiting;
    for (int w = t; w < kWriters; ++w) waiting.push_back(done[static_cast<size_t>(w)].Get());
    const DWORD first = WaitForMultipleObjects(static_cast<DWORD>(waiting.size()), waiting.data(), FALSE, 10000);
    EXPECT_EQ(first, WAIT_OBJECT_0) << "a place freed for writer " << t;
    for (int w = t + 1; w < kWriters; ++w) {
      EXPECT_EQ(WaitForSingleObject(done[static_cast<size_t>(w)].Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
          << "writer " << w << " went on with writer " << t;
    }
  }
  // Enough for every message, whatever went wrong above.
  ReleaseSemaphore(step.Get(), kFill + kWriters, nullptr);
  for (auto& writer : writers) writer.join();
  ASSERT_EQ(drain_(10000), S_OK);
  const LogWriterWaits waits = WaitsSince(waitsBefore);
  EXPECT_EQ(waits.waited, static_cast<ULONG>(kWriters));
  EXPECT_EQ(waits.wokenWithoutRoom, 0u);
  EXPECT_EQ(waits.ranOut, 0u);
  std::vector<std::string> heard;
  {
    RecordingObserver& observer = Observer();
    std::lock_guard<std::mutex> guard(observer.lock);
    for (const std::string& message : observer.texts) heard.push_back(message.substr(0, message.find(" x")));
  }
  std::vector<std::string> sent;
  for (int i = 0; i < kFill; ++i) sent.push_back("Morvane|Encoder UI|fill " + std::to_string(i));
  for (int t = 0; t < kWriters; ++t) sent.push_back("Morvane|Encoder UI|writer " + std::to_string(t));
  EXPECT_EQ(heard, sent);
}

TEST_F(LogObserverDelivery, TheAreasEnumerateFromFirstToLast) {
  InterfacePtr<IKSOFunctionalAreas> areas;
  ASSERT_EQ(system_->GetFunctionalAreas(areas.Receive(), "english"), S_OK);
  const char* source = nullptr;
  const char* name = nullptr;
  unsigned long code = 0;
  std::vector<std::string> listed;
  for (HRESULT hr = areas->First(&source, &code, &name); SUCCEEDED(hr); hr = areas->Next(&source, &code, &name)) {
    listed.push_back(std::string(source) + ":" + std::to_string(code) + " " + name);
  }
  ASSERT_FALSE(listed.empty());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Morvane:9 Encoder UI"), listed.end());
  // First starts over.
  ASSERT_EQ(areas->First(&source, &code, &name), S_OK);
  EXPECT_EQ(std::string(source) + ":" + std::to_string(code) + " " + name, listed.front());
}

}  // namespace
