#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForeignNames.h"
#include "TestStage.h"
#include "ToolsFixture.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"

namespace kvtools {
namespace {

using testsupport::RunProgram;
using testsupport::StagedProgram;

class Kvedit : public ToolsTest {
 protected:
  int Run(const std::string& arguments, std::string& output) {
    return RunProgram(StagedProgram("kvedit.exe") + " " + arguments, output);
  }
  static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
};

TEST_F(Kvedit, NumbersThatAreNotWholeOrOutOfRangeAreRefusedAndNothingIsWritten) {
  const std::string source = testsupport::FixturePath("kvedit_numbers.kv"),
                    target = testsupport::FixturePath("kvedit_numbers_out.kv");
  MakeClip(source, 4000);
  DeleteFileA(target.c_str());
  const std::vector<std::uint8_t> original = Bytes(source);
  const std::string cut = "cut " + Quoted(source) + " " + Quoted(target) + " ";
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"set " + Quoted(source) + " rating=-5", "kvedit: the rating must be a whole number from 0 to 8, not \"-5\""},
      {"set " + Quoted(source) + " title=kept rating=9", "the rating must be a whole number from 0 to 8, not \"9\""},
      {"set " + Quoted(source) + " rating=three", "not \"three\""},
      {"set " + Quoted(source) + " rating=", "not \"\""},
      {"set " + Quoted(source) + " rating=+3", "not \"+3\""},
      {cut + "0 -1", "kvedit: mark-out must be a whole number from 0 to 4294967295, not \"-1\""},
      {cut + "0 4294967296", "mark-out must be a whole number from 0 to 4294967295, not \"4294967296\""},
      {cut + "99999999999999999999 1000", "mark-in must be a whole number"},
      {cut + "0x10 1000", "mark-in must be a whole number from 0 to 4294967295, not \"0x10\""},
      {cut + "1.5 1000", "not \"1.5\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string output;
    EXPECT_EQ(Run(c.arguments, output), 1) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_EQ(Bytes(source), original);
    EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
  }

  // The ends of the ranges are numbers like any other.
  std::string output;
  ASSERT_EQ(Run("set " + Quoted(source) + " rating=8", output), 0) << output;
  EditedFile file;
  ASSERT_EQ(Open(source, file), S_OK);
  std::uint32_t rating = 0;
  ASSERT_EQ(file.properties->GetRating(&rating), S_OK);
  EXPECT_EQ(rating, 8u);
  Run(cut + "0 4294967295", output);
  EXPECT_EQ(output.find("must be a whole number"), std::string::npos) << output;
  DeleteFileA(target.c_str());
}

// A cut of one keyframe's instant (a file of length 0) is refused with the
// DLL's text, and nothing is written.
TEST_F(Kvedit, ACutOfOneInstantIsRefusedWithItsText) {
  const std::string source = testsupport::FixturePath("kvedit_instant.kv"), target = testsupport::FixturePath("kvedit_instant_out.kv");
  MakeClip(source, 20000);
  DeleteFileA(target.c_str());
  std::string output;
  EXPECT_EQ(Run("cut " + Quoted(source) + " " + Quoted(target) + " 13500 14001", output), 1);
  EXPECT_NE(output.find("kvedit: writing failed (0x800403D5): The selection holds no packets: mark a longer section."),
            std::string::npos)
      << output;
  EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
}

// An event at 999,999,999 ms merged into a 4 s clip left a file 11.6 days long.
TEST_F(Kvedit, AMergedItemPastTheClipsEndIsRefused) {
  const std::string source = testsupport::FixturePath("kvedit_merge_end.kv"),
                    target = testsupport::FixturePath("kvedit_merge_end_out.kv"),
                    events = testsupport::FixturePath("kvedit_merge_end.txt");
  MakeClip(source, 4000);
  DeleteFileA(target.c_str());
  const std::string length = std::to_string(Summarize(source).duration);
  std::string output;
  for (const char* command : {"merge-events", "merge-imagemap"}) {
    SCOPED_TRACE(command);
    WriteText(events, "1000\tfirst\n999999999\tfar\n");
    EXPECT_EQ(Run(std::string(command) + " " + Quoted(source) + " " + Quoted(events) + " " + Quoted(target), output), 1);
    EXPECT_NE(output.find("an item at 999999999 ms lies past the end of the clip (" + length + " ms)"),
              std::string::npos)
        << output;
    EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
    // At the clip's end is within it: the length stays.
    WriteText(events, "1000\tfirst\n" + length + "\tlast\n");
    ASSERT_EQ(Run(std::string(command) + " " + Quoted(source) + " " + Quoted(events) + " " + Quoted(target), output), 0)
        << output;
    EXPECT_EQ(Summarize(target).duration, Summarize(source).duration);
    DeleteFileA(target.c_str());
  }
  // A cut's end is the clip's end for the merge that goes with it.
  EditedFile file;
  ASSERT_EQ(Open(source, file), S_OK);
  ASSERT_EQ(file.properties->SetSelectionStart(1000), S_OK);
  ASSERT_EQ(file.properties->SetSelectionEnd(2000), S_OK);
  WriteText(events, "1500\tpast the cut\n");
  ASSERT_EQ(file.file->MergeEvents(events.c_str()), S_OK);
  EXPECT_EQ(file.file->Write(target.c_str()), KV_E_BAD_MERGE_TEXT);
  EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A name the ANSI code page cannot spell (Cyrillic under the default one) is
// read, and a new one written under its own name; a failed write leaves no
// file of that name behind.
TEST_F(Kvedit, NamesTheCodePageCannotSpellAreReadAndWritten) {
  const std::wstring source = testsupport::FixturePathW(L"\x043a\x043b\x0438\x043f.kv");         // "клип.kv"
  const std::wstring target = testsupport::FixturePathW(L"\x043d\x043e\x0432\x044b\x0439.kv");   // "новый.kv"
  const std::wstring refused = testsupport::FixturePathW(L"\x043f\x0443\x0441\x0442\x043e.kv");  // "пусто.kv"
  if (AnsiSpells(source)) GTEST_SKIP() << "the ANSI code page spells Cyrillic";
  const std::string made = testsupport::FixturePath("kvedit_foreign.kv");
  MakeClip(made, 20000);
  for (const std::wstring& name : {source, target, refused}) DeleteFileW(name.c_str());
  ASSERT_TRUE(MoveFileW(WidenAnsi(made).c_str(), source.c_str()));
  const std::wstring cut = WidenAnsi(StagedProgram("kvedit.exe")) + L" cut \"" + source + L"\" \"";

  std::string output;
  ASSERT_EQ(RunProgram(cut + target + L"\" 5500 8000", output), 0) << output;
  ASSERT_NE(GetFileAttributesW(target.c_str()), INVALID_FILE_ATTRIBUTES);
  const FileSummary written = Summarize(AnsiPath(target));
  ASSERT_TRUE(written.readable) << written.error;
  // From the keyframe at 6000, the preview's picture at mark-in.
  EXPECT_NEAR(written.duration, 2000u, 100);
  EXPECT_EQ(written.firstVideoTime, 0u);

  EXPECT_EQ(RunProgram(cut + refused + L"\" 25000 30000", output), 1) << output;
  EXPECT_EQ(GetFileAttributesW(refused.c_str()), INVALID_FILE_ATTRIBUTES);
  for (const std::wstring& name : {source, target}) DeleteFileW(name.c_str());
}

// Whole programs, as a user runs them: a name the ANSI code page cannot spell
// names its own file, never its best-fit twin, is shown as given and fails
// as an ANSI name fails; a folder or a device is refused as not a file, and a
// text the code page cannot spell is refused before anything is written.
TEST_F(Kvedit, NamesAndTextsOutsideTheCodePageAreTheirOwnOrRefused) {
  if (testsupport::ForeignNames::CodePageSpellsThem()) GTEST_SKIP() << "the ANSI code page spells Greek and Cyrillic";
  testsupport::ForeignNames names(L"kvedit_names");
  const std::wstring clip = L"k\x03a9.kv", cut = L"c\x03a9.kv", plain = L"plain.kv";  // "kΩ.kv", "cΩ.kv"
  for (const std::wstring& name : {clip, plain}) {
    const std::string made = testsupport::FixturePath("kvedit_names.kv");
    MakeClip(made, 4000);
    ASSERT_TRUE(MoveFileW(WidenAnsi(made).c_str(), names.Path(name).c_str()));
  }
  for (const std::wstring& name : {clip, cut}) names.MakeTwin(name, "twin");
  // A user's file named as the short name a new "aΩ.kv" gets, and files named
  // as kvcutbench's copy and cut once were.
  const std::wstring aliased = L"a\x03a9.kv", alias = names.MakeAliasTwin(aliased, "alias");
  ASSERT_FALSE(alias.empty());
  for (const wchar_t* own : {L"plain.kv.copy", L"plain.kv.cut"}) names.Write(own, "the user's");
  ASSERT_TRUE(CreateDirectoryW(names.Path(L"inner").c_str(), nullptr));
  const std::string plainBytes = names.Bytes(plain);
  const auto program = &testsupport::ForeignNames::Command;
  const auto quoted = [&](const std::wstring& name) { return L"\"" + names.Path(name) + L"\" "; };
  const std::wstring missing = L"kvedit: opening failed (0x800403E2): The file does not exist.";
  constexpr int kAnyExit = -2;  // kvcutbench's code is its timing's
  const struct {
    std::wstring commandLine;
    int exitCode;
    std::wstring message;
  } cases[] = {
      {program("kvedit.exe") + L"cut " + quoted(clip) + quoted(cut) + L"1000 3000", 0, L"100%"},
      {program("kvedit.exe") + L"info " + quoted(cut), 0, L"File: " + names.Path(cut) + L"\r"},
      {program("kvcutbench.exe") + quoted(clip) + L"1", kAnyExit, L"ratio cut/copy"},
      {program("kvcutbench.exe") + quoted(plain) + L"1", kAnyExit, L"ratio cut/copy"},
      {program("kvedit.exe") + L"cut " + quoted(clip) + quoted(aliased) + L"1000 3000", 1,
       L"kvedit: the ANSI code page cannot spell " + names.Path(aliased) + L", and its short name " + alias +
           L" is another file's"},
      {program("kvedit.exe") + L"cut " + quoted(L"n\x03a9.kv") + quoted(L"out.kv") + L"0 1000", 1, missing},
      {program("kvedit.exe") + L"cut " + quoted(L"n.kv") + quoted(L"out.kv") + L"0 1000", 1, missing},
      {program("kvedit.exe") + L"info " + quoted(L"inner"), 1, L"kvedit: " + names.Path(L"inner") + L" is a folder, not a file"},
      {program("kvedit.exe") + L"merge-events " + quoted(plain) + L"NUL.kv " + quoted(L"out.kv"), 1,
       L"kvedit: NUL.kv is a device, not a file"},
      {program("kvedit.exe") + L"cut " + quoted(plain) + L"NUL.kv 0 1000", 1, L"kvedit: NUL.kv is a device, not a file"},
      {program("kvedit.exe") + L"set " + quoted(plain) + L"\"title=\x65e5\x672c caf\x00e9\" author=\x03a9mega", 1,
       L"kvedit: the ANSI code page cannot spell the title given"},
      {program("kvedit.exe") + L"set " + quoted(plain) + L"title=caf\x00e9 author=\x03a9mega", 1,
       L"kvedit: the ANSI code page cannot spell the author given, and the file keeps its texts in it; the file is left as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShownName(c.commandLine));
    std::string output;
    const int exitCode = RunProgram(c.commandLine, output);
    if (c.exitCode != kAnyExit) {
      EXPECT_EQ(exitCode, c.exitCode) << output;
    }
    EXPECT_NE(output.find(ShownName(c.message)), std::string::npos) << output;
  }
  for (const std::wstring& name : {clip, cut}) EXPECT_EQ(names.TwinBytes(name), "twin");
  EXPECT_EQ(names.Bytes(plain), plainBytes);
  EXPECT_EQ(names.Bytes(L"out.kv"), "missing");
  EXPECT_EQ(names.Bytes(alias), "alias");
  EXPECT_EQ(names.Bytes(aliased), "missing");
  for (const wchar_t* own : {L"plain.kv.copy", L"plain.kv.cut"}) EXPECT_EQ(names.Bytes(own), "the user's");
  // kvcutbench took away what it made, and no write was left unfinished.
  WIN32_FIND_DATAW found{};
  const HANDLE left = FindFirstFileW(names.Path(L"*.tmp").c_str(), &found);
  EXPECT_EQ(left, INVALID_HANDLE_VALUE) << ShownName(found.cFileName);
  if (left != INVALID_HANDLE_VALUE) FindClose(left);
}

// The user's file keeps what its attributes say: a read-only one is neither
// saved over in place nor replaced by a cut, the write refused as for a file
// in use and the file keeping its bytes (a move under Wine replaces a
// read-only file); a hidden or system one is written and stays so (a move
// brings the new file's own attributes).
TEST_F(Kvedit, TheUsersFileKeepsItsAttributesAndAReadOnlyOneIsRefused) {
  const std::string source = testsupport::FixturePath("kvedit_attributes.kv"),
                    other = testsupport::FixturePath("kvedit_attributes_other.kv");
  constexpr DWORD kReadOnly = FILE_ATTRIBUTE_READONLY, kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const struct {
    const char* what;
    std::string arguments;
    std::string file;
    DWORD attributes;
  } cases[] = {
      {"set in place, read-only", "set " + Quoted(source) + " title=retitled", source, kReadOnly},
      {"cut in place, read-only", "cut " + Quoted(source) + " " + Quoted(source) + " 1000 3000", source, kReadOnly},
      {"cut over another file, read-only", "cut " + Quoted(source) + " " + Quoted(other) + " 1000 3000", other,
       kReadOnly},
      {"set in place, hidden and system", "set " + Quoted(source) + " title=retitled", source, kHiddenSystem},
      {"cut in place, hidden and system", "cut " + Quoted(source) + " " + Quoted(source) + " 1000 3000", source,
       kHiddenSystem},
      {"cut over another file, hidden and system",
       "cut " + Quoted(source) + " " + Quoted(other) + " 1000 3000", other, kHiddenSystem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& path : {source, other}) {
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      MakeClip(path, 4000);
    }
    ASSERT_TRUE(SetFileAttributesA(c.file.c_str(), c.attributes));
    const bool refused = c.attributes == kReadOnly;
    const std::vector<std::uint8_t> before = Bytes(c.file);
    const int leftBefore = LeftoverWrites();
    std::string output;
    EXPECT_EQ(Run(c.arguments, output), refused ? 1 : 0) << output;
    if (refused) {
      EXPECT_NE(output.find("kvedit: writing failed (0x800403D6): The file is locked or in use by another program. (" +
                            c.file + " is read-only)"),
                std::string::npos)
          << output;
      EXPECT_EQ(Bytes(c.file), before);
    } else {
      EXPECT_NE(Bytes(c.file), before);
    }
    const DWORD kept = kReadOnly | kHiddenSystem;
    EXPECT_EQ(GetFileAttributesA(c.file.c_str()) & kept, c.attributes);
    EXPECT_EQ(LeftoverWrites(), leftBefore);
  }
  for (const std::string& path : {source, other}) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
  }
}

}  // namespace
}  // namespace kvtools
