#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "StagedLogSystem.h"
#include "core/com/Result.h"
#include "TestStage.h"
#include "core/dll/ModuleFunction.h"
#include "core/dll/OwnModule.h"
#include "foundation/HandleOwner.h"
#include "TemporaryFolder.h"
#include "foundation/LogBinding.h"
#include "foundation/SignalCounter.h"
#include "foundation/Thread.h"

namespace {

class LogBindingTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedLogSystem();
    records_ = testsupport::LogRecords();
    ASSERT_TRUE(records_.IsSet());
  }
  InterfacePtr<ILogRecords> records_;
};

// Runs `count` threads that start together on one signal.
void RunTogether(int count, void (*body)(int index)) {
  SignalCounter go;
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([&go, body, i] {
      go.WaitFor(1);
      body(i);
    });
  }
  go.Add(count);
  for (auto& thread : threads) thread.join();
}

DWORD WINAPI ReturnFive(void*) {
  return 5;
}

}  // namespace

TEST_F(LogBindingTest, MessagesArriveWithSourceLocationAreaAndText) {
  SetLogLocation("JobList.cpp", 120);
  LogMessage(kLogWarning1, kLogAreaEncoderUI, "Couldn't set save file name for job #%u", 7u);
  const int line = __LINE__ + 1;
  KSO_LOG(kLogDiagnostic, "Enabling Two Pass encoding");
  LogMessage(kLogError, 4, "%s without a location", "message");

  auto found = testsupport::RecordsStartingWith(records_.Get(), "Couldn't set save file name for job #7");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_STREQ(found[0].file, "JobList.cpp");
  EXPECT_EQ(found[0].line, 120);
  EXPECT_EQ(found[0].logClass, 0xFF0001ul);
  EXPECT_EQ(found[0].area, 9);
  EXPECT_EQ(found[0].messageNumber, -1);
  EXPECT_STREQ(found[0].source, "Morvane");
  EXPECT_EQ(found[0].thread, GetCurrentThreadId());

  found = testsupport::RecordsStartingWith(records_.Get(), "Enabling Two Pass encoding");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_STREQ(found[0].file, "LogBindingTest.cpp");
  EXPECT_EQ(found[0].line, line);
  EXPECT_EQ(found[0].logClass, 0xF0ul);

  // A location belongs to one message only.
  found = testsupport::RecordsStartingWith(records_.Get(), "message without a location");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_STREQ(found[0].file, "");
  EXPECT_EQ(found[0].area, 4);
}

TEST_F(LogBindingTest, AFloodFromFourThreadsStaysBoundedAndEveryLineReachesTheFile) {
  constexpr int kThreads = 4;
  constexpr int kEach = 2500;
  records_->Clear();
  RunTogether(kThreads, [](int thread) {
    for (int i = 0; i < kEach; ++i) {
      SetLogLocation("Flood.cpp", i);
      LogMessage(kLogInformational, kLogAreaEncoderUI, "flood %d %d line\nbreak end", thread, i);
    }
  });
  EXPECT_EQ(records_->GetReceived(), static_cast<ULONG>(kThreads * kEach));
  EXPECT_EQ(records_->GetCount(), records_->GetCapacity());

  char path[MAX_PATH] = {};
  ASSERT_EQ(records_->GetLogFilePath(path, MAX_PATH), S_OK);
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file.good()) << path;
  std::set<std::pair<int, int>> seen;
  std::string text;
  while (std::getline(file, text)) {
    const auto at = text.find(": flood ");
    if (at == std::string::npos) continue;
    int thread = -1;
    int index = -1;
    char tail[32] = {};
    ASSERT_EQ(std::sscanf(text.c_str() + at, ": flood %d %d line break %31s", &thread, &index, tail), 3) << text;
    EXPECT_STREQ(tail, "end");
    EXPECT_EQ(text.back(), '\r');
    EXPECT_NE(text.find("Flood.cpp(" + std::to_string(index) + ")"), std::string::npos) << text;
    seen.emplace(thread, index);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kEach));
}

// The store and the file keep a large message cut, and say so: whole, 1,024
// messages of 1 MB made a file of 977 MB.
TEST_F(LogBindingTest, ALargeMessageIsKeptAndWrittenCutAndMarked) {
  const std::string large = "large " + std::string(100000, 'x') + " end";
  LogMessage(kLogInformational, kLogAreaEncoderUI, "%s", large.c_str());
  const auto found = testsupport::RecordsStartingWith(records_.Get(), "large xxx");
  ASSERT_EQ(found.size(), 1u);
  const std::string kept = found[0].text;
  EXPECT_EQ(kept.size(), sizeof found[0].text - 1);
  EXPECT_EQ(kept.substr(kept.size() - 6), " [cut]");
  EXPECT_EQ(kept.substr(0, kept.size() - 6), large.substr(0, kept.size() - 6));

  char path[MAX_PATH] = {};
  ASSERT_EQ(records_->GetLogFilePath(path, MAX_PATH), S_OK);
  std::ifstream file(path, std::ios::binary);
  std::string written;
  for (std::string line; std::getline(file, line);) {
    if (line.find(": large xxx") != std::string::npos) written = line;
  }
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.substr(written.find(": large") + 2), kept + "\r");
}

// The owner's shutdown frees the log system while the process goes on; a
// later message binds it again. (The binding never frees it on its own: at
// process detach that would run under the loader lock.)
TEST(LogBindingShutdown, FreesTheLogSystemAndTheNextMessageBindsAgain) {
  testsupport::UseStagedLogSystem();
  BindLogSystem();
  ASSERT_NE(GetModuleHandleA("eqlo3290.dll"), nullptr);
  ShutdownLogSystem();
  EXPECT_EQ(GetModuleHandleA("eqlo3290.dll"), nullptr);
  ShutdownLogSystem();  // nothing left to let go

  LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "after shutdown %d", 1);
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  EXPECT_EQ(testsupport::RecordsStartingWith(records.Get(), "after shutdown 1").size(), 1u);
}

// Runs in its own process (foundation_tests_lograce): the first log calls of
// the process come from several threads at once.
TEST(LogBindingRace, ConcurrentFirstCallsBindOnce) {
  if (!std::getenv("OSTREL_TEST_LOG_RACE")) GTEST_SKIP() << "needs a process that has not logged yet";
  testsupport::UseStagedLogSystem();
  RunTogether(8, [](int thread) { LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "race %d", thread); });
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  EXPECT_EQ(records->GetEntryCalls(), 1u);
  EXPECT_EQ(testsupport::RecordsStartingWith(records.Get(), "race ").size(), 8u);
}

// Runs in its own process (foundation_tests_logfile), whose log file is
// made in a folder of the test's, where the files of ten earlier processes
// wait: a process keeps its own file and the seven newest others, and
// writes no more than the file's bound, then a line that says it is full.
TEST(LogFileBounds, ANewFileRemovesAllButTheNewestAndStopsAtItsBound) {
  if (!std::getenv("OSTREL_TEST_LOG_FILE")) GTEST_SKIP() << "needs a process that has not logged yet";
  const std::string folder = ProgramFolder() + "log-file-test\\";
  for (const std::string& name : testsupport::FileNamesIn(folder)) DeleteFileA((folder + name).c_str());
  CreateDirectoryA(folder.c_str(), nullptr);
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", folder.c_str()));
  ASSERT_TRUE(SetEnvironmentVariableA("TEMP", folder.c_str()));
  std::set<std::string> newest;
  // Named after ids that are not this process's: its own file would take
  // the place of an earlier one of the same name.
  for (int i = 0; i < 10; ++i) {
    const std::string name = "eqlo3290-" + std::to_string(GetCurrentProcessId() + 1 + i) + ".log";
    const std::string path = folder + name;
    testsupport::WriteWholeFile(path, "an earlier process\r\n");
    HandleOwner file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    SYSTEMTIME day{};
    day.wYear = 2001;
    day.wMonth = 1;
    day.wDay = static_cast<WORD>(1 + i);
    FILETIME written{};
    SystemTimeToFileTime(&day, &written);
    ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &written));
    if (i >= 10 - (kLogFilesKept - 1)) newest.insert(name);
  }

  testsupport::UseStagedLogSystem();
  LogMessage(kLogInformational, kLogAreaEncoderUI, "first");
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  char path[MAX_PATH] = {};
  ASSERT_EQ(records->GetLogFilePath(path, MAX_PATH), S_OK);
  const std::string own = std::string(path).substr(folder.size());
  ASSERT_EQ(std::string(path), folder + own);
  newest.insert(own);
  const auto left = testsupport::FileNamesIn(folder);
  EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), newest);

  // Lines of about a kilobyte, cut as the store keeps them, well past the bound.
  const std::string text(2000, 'z');
  const int count = static_cast<int>(2 * kLogFileByteBound / 1000);
  for (int i = 0; i < count; ++i) LogMessage(kLogInformational, kLogAreaEncoderUI, "long %d %s", i, text.c_str());
  EXPECT_EQ(records->GetReceived(), static_cast<ULONG>(count + 1));
  WIN32_FILE_ATTRIBUTE_DATA size{};
  ASSERT_TRUE(GetFileAttributesExA(path, GetFileExInfoStandard, &size));
  const ULONGLONG bytes = (ULONGLONG{size.nFileSizeHigh} << 32) | size.nFileSizeLow;
  EXPECT_LE(bytes, kLogFileByteBound);
  EXPECT_GT(bytes, kLogFileByteBound - 4096);
  const std::string whole = testsupport::ReadWholeFile(path);
  const std::string full = "The log file is full: later messages are not written to it.\r\n";
  ASSERT_GE(whole.size(), full.size());
  EXPECT_EQ(whole.substr(whole.size() - full.size()), full);
  for (const std::string& name : newest) {
    if (name != own) DeleteFileA((folder + name).c_str());
  }
}

// Runs in its own process (foundation_tests_logmodule), where only the module
// binds the log system. Unloading the module runs its teardown under the
// loader lock: the log system stays loaded, with what it was told.
TEST(LogBindingInModule, UnloadingAModuleThatLoggedLeavesTheLogSystemLoaded) {
  if (!std::getenv("OSTREL_TEST_LOG_MODULE")) GTEST_SKIP() << "needs a process that has not logged yet";
  HMODULE module = LoadLibraryA((testsupport::StagedFolder("tests") + "logbindingmodule.dll").c_str());
  ASSERT_NE(module, nullptr);
  auto logFromModule = ModuleFunction<void(__cdecl*)(const char*)>(module, "LogFromModule");
  ASSERT_NE(logFromModule, nullptr);
  logFromModule(testsupport::StagedFolder("EncSDK").c_str());
  ASSERT_NE(GetModuleHandleA("eqlo3290.dll"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_NE(GetModuleHandleA("eqlo3290.dll"), nullptr);

  testsupport::UseStagedLogSystem();
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  EXPECT_EQ(testsupport::RecordsStartingWith(records.Get(), "logged by a module").size(), 1u);
}

// Runs in its own process (foundation_tests_nolog), where the DT_EncSDK
// folder is never set, so the log system cannot be found.
TEST(NoLogSystem, EveryCallWorksAndNothingIsLoaded) {
  if (!std::getenv("OSTREL_TEST_NO_LOG_SYSTEM")) GTEST_SKIP() << "needs a process without the log system";
  for (int round = 0; round < 2; ++round) {
    SetLogLocation("File.cpp", 1);
    LogMessage(kLogError, kLogAreaEncoderUI, "dropped %s", "quietly");
    RegisterLogThread(1, 2);
    EXPECT_EQ(UnregisterLogThread(2), S_FALSE);
  }
  LoggedThread thread;
  ASSERT_TRUE(thread.Start(ReturnFive, nullptr, false));
  EXPECT_EQ(thread.Wait(), 5);
  EXPECT_EQ(GetModuleHandleA("eqlo3290.dll"), nullptr);
}
