// kvjob as a user runs it, with names relative to the folder it runs in.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "FileBytes.h"
#include "TestStage.h"

namespace {

// The encoder opens a job from its own working folder, not kvjob's: the job
// names its input and output by their full paths.
TEST(KvJobProgram, AJobNamesItsInputAndOutputByTheirFullPaths) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "kvjob_full_paths";
  CreateDirectoryA(folder.c_str(), nullptr);
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  char here[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, here);
  std::string output;
  const int code = testsupport::RunProgram(
      testsupport::StagedProgram("kvjob.exe") + " news.ctjf --input media/clip.avi --output news-out.kv", output);
  SetCurrentDirectoryA(previous);
  const std::string job = testsupport::ReadFileBytes(folder + "\\news.ctjf");
  DeleteFileA((folder + "\\news.ctjf").c_str());
  RemoveDirectoryA(folder.c_str());

  ASSERT_EQ(code, 0) << output;
  EXPECT_NE(job.find(std::string(here) + "\\media\\clip.avi"), std::string::npos) << job;
  EXPECT_NE(job.find(std::string(here) + "\\news-out.kv"), std::string::npos) << job;
}

}  // namespace
