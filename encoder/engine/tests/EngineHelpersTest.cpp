// The engine's file helpers and the naming of a thread's log lines.
#include <gtest/gtest.h>

#include <string>

#include "MatchingFiles.h"
#include "StagedEncoderSdk.h"
#include "StagedLogSystem.h"
#include "engine/EngineHelpers.h"
#include "foundation/FilePath.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/JobFactoryFace.h"

namespace {

// Checks the engine's helpers against real files, the staged SDK and the staged log system. Each
// test builds its own setup, with no shared fixture. The folder and copy tests use fixed names in
// the temporary folder, so they first clear or overwrite what an earlier run left, and delete
// their own files at the end.
std::string TempFolder(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

TEST(EngineHelpers, MakeDirectoryCreatesOneFolderOnly) {
  const std::string base = TempFolder("enginehelpers_dir");
  // The inner folder goes first, because RemoveDirectoryA removes only empty folders. A leftover
  // would turn the expected 1 below into 0.
  RemoveDirectoryA((base + "\\inner").c_str());
  RemoveDirectoryA(base.c_str());
  // This must run while the base folder is still missing; once it exists, the same inner path
  // succeeds below.
  EXPECT_EQ(MakeDirectory((base + "\\inner\\").c_str()), 0) << "nested folders are not made";
  EXPECT_EQ(MakeDirectory((base + "\\").c_str()), 1) << "the trailing separator is dropped";
  EXPECT_EQ(MakeDirectory(base.c_str()), 0) << "an existing folder fails";
  EXPECT_EQ(MakeDirectory((base + "\\inner").c_str()), 1);
  EXPECT_EQ(MakeDirectory(""), 0);
  RemoveDirectoryA((base + "\\inner").c_str());
  RemoveDirectoryA(base.c_str());
}

TEST(EngineHelpers, CopyFileOverwriteReplacesTheTarget) {
  const std::string source = TempFolder("enginehelpers_source.txt");
  const std::string target = TempFolder("enginehelpers_target.txt");
  FILE* file = std::fopen(source.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("new", file);
  std::fclose(file);
  file = std::fopen(target.c_str(), "wb");
  // Longer than the new text on purpose: a copy that did not truncate would leave "new and
  // longer".
  std::fputs("old and longer", file);
  std::fclose(file);
  EXPECT_TRUE(CopyFileOverwrite(target.c_str(), source.c_str()));
  // Zeroed and read one byte short of its size, so the text stays terminated.
  char text[32] = {};
  file = std::fopen(target.c_str(), "rb");
  std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  EXPECT_STREQ(text, "new");
  DeleteFileA(source.c_str());
  DeleteFileA(target.c_str());
}

TEST(EngineHelpers, CopySettingsThroughFileLeavesNoTemporaryFile) {
  testsupport::StagedEncoderSdk sdk;
  auto source = sdk.Create<IKVAudience>(CLSID_KVAudience);
  auto target = sdk.Create<IKVAudience>(CLSID_KVAudience);
  ASSERT_TRUE(source.IsSet() && target.IsSet());
  source->SetString("name", "Broadband");
  // Compared as a difference, so temporary files already there don't matter.
  const int before = CountMatchingFiles("*.tmp");
  EXPECT_EQ(CopySettingsThroughFile(target.Get(), source.Get()), 1);
  const char* name = nullptr;
  ASSERT_EQ(target->GetString("name", &name), S_OK);
  EXPECT_STREQ(name, "Broadband");
  // Objects without stored settings: nothing is written, nothing copied.
  auto plain = sdk.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  // The plain bag is refused in either role, first as the source, then as the target.
  EXPECT_EQ(CopySettingsThroughFile(target.Get(), plain.Get()), 0);
  EXPECT_EQ(CopySettingsThroughFile(plain.Get(), source.Get()), 0);
  EXPECT_EQ(CountMatchingFiles("*.tmp"), before);
}

TEST(EngineHelpers, NamedThreadsLogUnderTheirName) {
  testsupport::UseStagedLogSystem();
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  NameLogThread("Evening news", GetCurrentThreadId());
  KSO_LOG(kLogDiagnostic1, "named thread line %d", 1);
  // The first record must keep the name it was logged under, though the thread's name is emptied
  // before the records are read.
  NameLogThread("", GetCurrentThreadId());
  KSO_LOG(kLogDiagnostic1, "named thread line %d", 2);
  const auto lines = testsupport::RecordsStartingWith(records.Get(), "named thread line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_STREQ(lines[0].threadName, "Evening news");
  EXPECT_STREQ(lines[1].threadName, "");
}

}  // namespace
