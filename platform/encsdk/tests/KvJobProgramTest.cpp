// kvjob through its program, as a user runs it: the job file it writes never
// takes the place of a file the job names, nor of a file that is not of the
// kind it writes, and names the job's files by their full paths.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ForeignNames.h"
#include "TestStage.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"

namespace {

using testsupport::RunProgram;
using testsupport::StagedProgram;

class KvJobProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "kvjob_program_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    for (const char* name : {"clip.avi", "news.ctjf", "broadband.ctad"}) DeleteFileA(File(name).c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  std::string File(const char* name) const { return folder_ + name; }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  int Run(const std::string& arguments, std::string& output) {
    return RunProgram(StagedProgram("kvjob.exe") + " " + arguments, output);
  }

  std::string folder_;
};

TEST_F(KvJobProgram, AJobFileNeverReplacesAFileTheJobNamesOrOneNotOfItsKind) {
  const std::string clip = File("clip.avi"), job = File("news.ctjf"), audience = File("broadband.ctad");
  const std::string media = std::string("KVMEDIA\0\1\2", 10);
  std::ofstream(clip, std::ios::binary) << media;
  std::string output;
  ASSERT_EQ(Run("\"" + audience + "\" --template", output), 0) << output;
  const std::string audienceBytes = Read(audience);

  const struct {
    std::string arguments;
    const char* message;
  } refused[] = {
      {"\"" + clip + "\" --input \"" + clip + "\"", "is a file the job names"},
      {"\"" + folder_ + ".\\CLIP.AVI\" --input \"" + clip + "\"", "is a file the job names"},
      {"\"" + job + "\" --input \"" + clip + "\" --output \"" + folder_ + "NEWS.ctjf\"", "is a file the job names"},
      {"\"" + clip + "\" --input \"" + folder_ + "other.avi\"", "exists and is not a job file"},
      {"\"" + audience + "\" --input \"" + folder_ + "other.avi\"", "exists and is not a job file"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Run(c.arguments, output), 1) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_EQ(Read(clip), media);
    EXPECT_EQ(Read(audience), audienceBytes);
    EXPECT_EQ(GetFileAttributesA(job.c_str()), INVALID_FILE_ATTRIBUTES);
  }

  // A job file it wrote is replaced; a template is not a job, nor a job a template.
  ASSERT_EQ(Run("\"" + job + "\" --input \"" + clip + "\"", output), 0) << output;
  const std::string onePass = Read(job);
  ASSERT_EQ(Run("\"" + job + "\" --input \"" + clip + "\" --two-pass", output), 0) << output;
  EXPECT_NE(Read(job), onePass);
  EXPECT_EQ(Run("\"" + job + "\" --template", output), 1) << output;
  EXPECT_NE(output.find("exists and is not an audience template"), std::string::npos) << output;
  EXPECT_EQ(Run("COM1 --input \"" + clip + "\"", output), 1) << output;
  EXPECT_EQ(Read(clip), media);
}

// The encoder opens a job from its own working folder, not kvjob's: the job
// names its input and output by their full paths.
TEST_F(KvJobProgram, AJobNamesItsInputAndOutputByTheirFullPaths) {
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
  char here[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, here);
  std::string output;
  const int code = Run("news.ctjf --input media/clip.avi --output news-out.kv", output);
  SetCurrentDirectoryA(previous);
  const std::string job = Read(File("news.ctjf"));

  ASSERT_EQ(code, 0) << output;
  EXPECT_NE(job.find(std::string(here) + "\\media\\clip.avi"), std::string::npos) << job;
  EXPECT_NE(job.find(std::string(here) + "\\news-out.kv"), std::string::npos) << job;
}

// Names as a user gives them: one the ANSI code page cannot spell names its
// own file, never its best-fit twin; the job keeps code-page text, so such an
// input goes by its short name, and one not there yet is refused; a missing
// input is named with a warning, a folder or a device is no input.
TEST_F(KvJobProgram, NamesOutsideTheCodePageAndInputsThatAreNotFiles) {
  if (testsupport::ForeignNames::CodePageSpellsThem()) GTEST_SKIP() << "the ANSI code page spells Greek and Cyrillic";
  testsupport::ForeignNames names(L"kvjob_names");
  const std::wstring clip = L"clip\x03a9.kv", job = L"j\x03a9.ctjf";  // "clipΩ.kv", "jΩ.ctjf"
  names.Write(clip, "media");
  for (const std::wstring& name : {clip, job}) names.MakeTwin(name, "twin");
  // A user's file named as the short name a new "aΩ.ctjf" gets, and a
  // read-only job, which Windows does not let a move replace (Wine does).
  const std::wstring aliased = L"a\x03a9.ctjf", alias = names.MakeAliasTwin(aliased, "alias");
  ASSERT_FALSE(alias.empty());
  ASSERT_TRUE(CreateDirectoryW(names.Path(L"inner").c_str(), nullptr));
  const std::wstring kvjob = testsupport::ForeignNames::Command("kvjob.exe");
  const auto quoted = [&](const std::wstring& name) { return L"\"" + names.Path(name) + L"\""; };
  std::string made;
  ASSERT_EQ(RunProgram(kvjob + quoted(L"kept.ctjf") + L" --input " + quoted(L"kept.kv"), made), 0) << made;
  const std::string kept = names.Bytes(L"kept.ctjf");
  ASSERT_TRUE(SetFileAttributesW(names.Path(L"kept.ctjf").c_str(), FILE_ATTRIBUTE_READONLY));
  const struct {
    std::wstring arguments;
    int exitCode;
    std::wstring message;
    std::wstring written;  // the job it leaves, if any
  } cases[] = {
      {quoted(job) + L" --input " + quoted(clip), 0, L"", job},
      {quoted(L"later.ctjf") + L" --input " + quoted(L"later.kv"), 0,
       L"kvjob: warning: " + names.Path(L"later.kv") + L" does not exist yet; the job names it all the same", L"later.ctjf"},
      {quoted(L"none.ctjf") + L" --input " + quoted(L"n\x03a9.kv"), 1,
       L"kvjob: the ANSI code page cannot spell " + names.Path(L"n\x03a9.kv"), L""},
      {quoted(L"none.ctjf") + L" --input NUL", 1, L"kvjob: NUL is a device, not a file", L""},
      {quoted(L"none.ctjf") + L" --input CONIN$", 1, L"kvjob: CONIN$ is a device, not a file", L""},
      {quoted(L"none.ctjf") + L" --input " + quoted(L"inner"), 1,
       L"kvjob: " + names.Path(L"inner") + L" is a folder, not a file", L""},
      {L"NUL.ctjf --input " + quoted(clip), 1, L"kvjob: NUL.ctjf is a device, not a file", L""},
      {quoted(L"none.ctjf") + L" --audience \x03a9mega", 2, L"kvjob: the ANSI code page cannot spell \x03a9mega", L""},
      {quoted(aliased) + L" --input " + quoted(clip), 1,
       L"kvjob: the ANSI code page cannot spell " + names.Path(aliased) + L", and its short name " + alias +
           L" is another file's",
       L""},
      {quoted(L"kept.ctjf") + L" --input " + quoted(clip), 1, L"kvjob: cannot write " + names.Path(L"kept.ctjf"), L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShownName(c.arguments));
    std::string output;
    EXPECT_EQ(RunProgram(kvjob + c.arguments, output), c.exitCode) << output;
    EXPECT_NE(output.find(ShownName(c.message)), std::string::npos) << output;
    if (!c.written.empty()) {
      EXPECT_EQ(names.Bytes(c.written).rfind("<?xml", 0), 0u) << output;
    }
  }
  for (const std::wstring& name : {clip, job}) EXPECT_EQ(names.TwinBytes(name), "twin");
  EXPECT_EQ(names.Bytes(L"none.ctjf"), "missing");
  EXPECT_EQ(names.Bytes(alias), "alias");
  EXPECT_EQ(names.Bytes(aliased), "missing");
  EXPECT_EQ(names.Bytes(L"kept.ctjf"), kept);
  EXPECT_EQ(GetFileAttributesW(names.Path(L"kept.ctjf").c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
  const std::string written = names.Bytes(job);
  EXPECT_NE(written.find("value=\"" + AnsiPath(names.Path(clip)) + "\""), std::string::npos) << written;
}

}  // namespace
