/*
 * Runs the staged command-line programs as separate processes and checks their exit codes and
 * printed text, and calls the parsing, generating and dumping functions directly where no process
 * is needed. The usual path is to generate a file from a short description, read it back with
 * another tool, and compare with figures worked out from that description. Damage tests keep the
 * intact bytes in memory, change a copy, write it over the fixture path and expect an error.
 * Within a test the cases often reuse one path on disk, so a later case may depend on what an
 * earlier one left there. The fuzz tests at the end repeat the damage at random from fixed seeds.
 */
#include "media/MediaTools.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "media/EditPointTable.h"
#include "media/KVFileInfo.h"
#include "MediaFileSupport.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "ForeignNames.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "media/HeaderChunks.h"
#include "media/StreamReader.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::RunProgram;
using testsupport::StagedProgram;

// A video codec's frame rate follows the stream's packet interval.
TEST(MediaTools, KvgenWritesTheFrameRateOfThePacketInterval) {
  const std::string path = testsupport::FixturePath("kv_media_rate.kv");
  // The rate is 1000 divided by the interval in milliseconds: 1000 / 40 = 25, 1000 / 100 = 10,
  // 1000 / 33 = 30.303 and more digits. The two whole rates end in \r so that 25 cannot match a
  // longer number such as 25.5; the third is left open because its digits go on.
  for (const auto& [interval, rate] : {std::pair{"40", "Frame rate: 25\r"}, std::pair{"100", "Frame rate: 10\r"},
                                       std::pair{"33", "Frame rate: 30.303"}}) {
    SCOPED_TRACE(interval);
    std::string output;
    // The path is the same for each interval, so a failed kvgen must end the test here: kvdump
    // would otherwise read the file of the interval before.
    ASSERT_EQ(RunProgram(StagedProgram("kvgen.exe") + " \"" + path + "\" 2000 video/x-qv-tavivideo," + interval +
                             ",100,10,tvvi:320x240",
                         output),
              0)
        << output;
    ASSERT_EQ(RunProgram(StagedProgram("kvdump.exe") + " \"" + path + "\"", output), 0) << output;
    EXPECT_NE(output.find(rate), std::string::npos) << output;
  }
  std::remove(path.c_str());
}

TEST(MediaTools, WhatKvgenWasToldIsWhatKvdumpPrints) {
  const std::string path = testsupport::FixturePath("kv_media_tools.kv");
  std::string output;
  // A stream is described as type, interval, packet size and keyframe spacing. The video gives
  // 6000 / 40 = 150 packets, 150 / 25 = 6 keyframes, 150 * 1400 = 210000 bytes and a last time of
  // 149 * 40 = 5960. The audio gives 60 packets, every one a keyframe, 36000 bytes and a last time
  // of 5900. Together that is the 210 packets of the total.
  ASSERT_EQ(RunProgram(StagedProgram("kvgen.exe") + " \"" + path + "\" 6000 video/x-qv-tavivideo,40,1400,25 audio/x-qv-taviaudio,100,600,1", output), 0)
      << output;
  ASSERT_EQ(RunProgram(StagedProgram("kvdump.exe") + " \"" + path + "\"", output), 0) << output;
  // Index slot 0 belongs to the video: its 6 records equal the 6 video keyframes, where the audio
  // has 60.
  for (const char* line : {"Headers: 5", "Packet count: 210", "Stream count: 2", "Total: 210",
                           "Stream 0: video/x-qv-tavivideo packets 150 keyframes 6 bytes 210000 first 0 last 5960",
                           "Stream 1: audio/x-qv-taviaudio packets 60 keyframes 60 bytes 36000 first 0 last 5900",
                           "Slot 0: 6 records", "MIME type: audio/x-qv-taviaudio"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
  }

  // A damaged file: non-zero exit and a message.
  Bytes bytes = ReadFileBytes(path);
  // The file holds two streams, and the changed count now announces more than its headers
  // describe.
  bytes[18 + 46] = 0x7F;  // the properties header's stream count
  WriteFileBytes(path, bytes);
  EXPECT_EQ(RunProgram(StagedProgram("kvdump.exe") + " \"" + path + "\"", output), 1);
  EXPECT_NE(output.find("kvdump: the properties header announces"), std::string::npos) << output;
  // An interval of 0 is a fault of the command line, which kvgen reports with exit code 2; the
  // damaged file above gave 1 from kvdump. The cases of the tests below keep the same split
  // between bad arguments and bad files.
  EXPECT_EQ(RunProgram(StagedProgram("kvgen.exe") + " \"" + path + "\" 1000 video,0,10,1", output), 2);
  EXPECT_NE(output.find("kvgen: interval and keyEvery must be positive"), std::string::npos) << output;
  std::remove(path.c_str());
}

// Through the programs' UTF-16 command lines, as a user runs them: a name the
// ANSI code page cannot spell names its own file, never the twin that the
// ANSI command line's best fit would have named nor a file named as its short
// name, and is shown as given; a folder, a device and a text the code page
// cannot spell are refused.
TEST(MediaTools, NamesOutsideTheCodePageNameTheirOwnFiles) {
  // The test rests on names that the ANSI code page cannot hold. Where it can hold them there is
  // no best-fit twin to confuse them with, so nothing is left to check.
  if (testsupport::ForeignNames::CodePageSpellsThem()) GTEST_SKIP() << "the ANSI code page spells Greek and Cyrillic";
  testsupport::ForeignNames names(L"kv_media_names");
  const std::wstring clip = L"k\x03a9.kv";                               // "kΩ.kv", by best fit "kO.kv"
  const std::wstring fresh = L"\x043d\x043e\x0432\x044b\x0439.kv";        // "новый.kv"
  // Read as real backslashes, inner\x\..\..\esc.kv would climb out of the inner folder and name
  // esc.kv beside it. The literal is split before "esc" because the e is a hex digit and would be
  // taken into the \xff3c escape.
  const std::wstring escape = L"inner\\x\xff3c..\xff3c..\xff3c" L"esc.kv";  // fullwidth backslashes
  ASSERT_TRUE(CreateDirectoryW(names.Path(L"inner").c_str(), nullptr));
  for (const std::wstring& name : {clip, escape}) names.MakeTwin(name, "twin");
  // A user's file named as the short name a new "sΩ.kv" gets: the short
  // name would open it.
  const std::wstring aliased = L"s\x03a9.kv", alias = names.MakeAliasTwin(aliased, "alias");
  // The expected message of the aliased case contains this short name, and the twin behind it is
  // what the run must not overwrite, so the test cannot go on without one.
  ASSERT_FALSE(alias.empty());
  // And read-only files, which Wine run as root would open for writing: a
  // media file, and an old-audio file's companion, written or removed with
  // the writable file it goes with; and a companion that is a folder.
  for (const wchar_t* kept : {L"kept.kv", L"kept.tae"}) {
    // The content is written before the attribute is set, since a read-only file could no longer
    // be opened for writing.
    names.Write(kept, "kept");
    ASSERT_TRUE(SetFileAttributesW(names.Path(kept).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  names.Write(L"kept.ta", "mine");
  ASSERT_TRUE(CreateDirectoryW(names.Path(L"box.tae").c_str(), nullptr));
  const auto program = &testsupport::ForeignNames::Command;
  const auto quoted = [&](const std::wstring& name) { return L"\"" + names.Path(name) + L"\""; };
  const std::wstring video = L" 2000 video/x-qv-tavivideo,40,1400,25";
  constexpr int kAnyExit = -2;  // kvbench's code is its timing's
  // The order of the cases matters: kvgen writes clip and fresh first, and kvdump, kvinfo and
  // kvbench then read those files. The two index records that kvbench reports are the keyframes of
  // 2000 / 40 = 50 packets at one in 25.
  const struct {
    std::wstring commandLine;
    int exitCode;
    std::wstring message;
    std::wstring written;  // the file the run leaves, if any
  } cases[] = {
      {program("kvgen.exe") + quoted(clip) + video, 0, L"", clip},
      {program("kvgen.exe") + quoted(fresh) + video, 0, L"", fresh},
      {program("kvgen.exe") + quoted(escape) + video, 0, L"", escape},
      {program("kvdump.exe") + quoted(clip), 0, L"File: " + names.Path(clip) + L"\r", clip},
      {program("kvinfo.exe") + quoted(clip), 0, names.Path(clip) + L": single rate", clip},
      {program("kvbench.exe") + quoted(fresh) + L" 1", kAnyExit, L"index records: 2;", fresh},
      {program("kvgen.exe") + L"NUL.kv" + video, 1, L"kvgen: NUL.kv is a device, not a file", L""},
      {program("kvgen.exe") + quoted(L"inner") + video, 1, L"kvgen: " + names.Path(L"inner") + L" is a folder, not a file", L""},
      {program("kvinfo.exe") + quoted(L"inner"), 1, L"kvinfo: " + names.Path(L"inner") + L" is a folder, not a file", L""},
      {program("kvinfo.exe") + quoted(L"n\x03a9.kv"), 1, L"kvinfo: " + names.Path(L"n\x03a9.kv") + L" does not exist", L""},
      {program("kvgen.exe") + quoted(L"t.kv") + L" 2000 --title=\x03a9mega video/x,40,10,1", 2,
       L"kvgen: the ANSI code page cannot spell --title=\x03a9mega", L""},
      {program("kvgen.exe") + quoted(L"a\x03a9.ta") + L" 60000 ta3,60000,240", 2,
       L"kvgen: an old-audio file needs a name the ANSI code page spells", L""},
      {program("kvgen.exe") + quoted(aliased) + video, 1,
       L"kvgen: the ANSI code page cannot spell " + names.Path(aliased) + L", and its short name " + alias +
           L" is another file's",
       L""},
      {program("kvgen.exe") + quoted(L"kept.kv") + video, 1,
       L"kvgen: writing " + names.Path(L"kept.kv") + L" failed (0x80070005): ", L""},
      {program("kvgen.exe") + quoted(L"kept.ta") + L" 60000 ta3,60000,240 tae,1000,16", 1,
       L"kvgen: writing " + names.Path(L"kept.tae") + L" failed (0x80070005): ", L""},
      {program("kvgen.exe") + quoted(L"kept.ta") + L" 60000 ta3,60000,240", 1,
       L"kvgen: writing " + names.Path(L"kept.tae") + L" failed (0x80070005): ", L""},
      {program("kvgen.exe") + quoted(L"box.ta") + L" 60000 ta3,60000,240 tae,1000,16", 1,
       L"kvgen: " + names.Path(L"box.tae") + L" is a folder, not a file", L""},
  };
  for (const auto& c : cases) {
    // The programs' output arrives as bytes, so the wide text is converted the way the programs
    // show a name before it is searched for.
    const std::string message = ShownName(c.message);
    SCOPED_TRACE(ShownName(c.commandLine));
    std::string output;
    const int exitCode = RunProgram(c.commandLine, output);
    if (c.exitCode != kAnyExit) {
      EXPECT_EQ(exitCode, c.exitCode) << output;
    }
    EXPECT_NE(output.find(message), std::string::npos) << output;
    // The size tells a generated clip from the other things Bytes can return here: 50 packets of
    // 1400 bytes are 70000 bytes, while "missing" and the marker texts of the twins are a few
    // characters.
    if (!c.written.empty()) {
      EXPECT_GT(names.Bytes(c.written).size(), 1000u) << output;
    }
  }
  // A name squeezed through the code page would have landed on one of these twins and replaced its
  // text.
  for (const std::wstring& name : {clip, escape}) EXPECT_EQ(names.TwinBytes(name), "twin");
  // Refused runs must leave nothing behind, neither under the name given nor under its best fit:
  // aO.ta is what aΩ.ta would have become. For box.ta the companion is the obstacle, yet the audio
  // file must not appear either.
  for (const wchar_t* none : {L"t.kv", L"a\x03a9.ta", L"aO.ta", L"box.ta"})
    EXPECT_TRUE(names.Bytes(none) == "missing") << ShownName(none) << " was written";
  EXPECT_TRUE(names.Bytes(L"kept.ta") == "mine") << "a companion's refusal came after its file was written";
  // The new file would have been opened through the short name, so both ends are checked: the
  // other file keeps its text, and the long name was not created.
  EXPECT_EQ(names.Bytes(alias), "alias");
  EXPECT_EQ(names.Bytes(aliased), "missing");
  for (const wchar_t* kept : {L"kept.kv", L"kept.tae"}) {
    EXPECT_EQ(names.Bytes(kept), "kept");
    // GetFileAttributesW returns all bits set for a file that is not there, which would pass this
    // test too; the content check on the line before proves that the file exists.
    EXPECT_NE(GetFileAttributesW(names.Path(kept).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  }
}

// A tool copied out of the staged tree with the runtime DLLs it takes
// along (docs/media-tools.md) starts, and kvinfo without the Tools folder
// it reads through names the DLL it lacks, as kvedit and kvcutbench do.
TEST(MediaTools, KvinfoCopiedWithoutItsToolsFolderNamesTheMissingDll) {
  testsupport::TemporaryFolder copy;
  const std::string bin = testsupport::StagedFolder("bin") + "\\";
  // The program itself comes first in the list, and the runtime DLLs found in its folder are added
  // behind it, so the same loop copies them all.
  std::vector<std::string> taken = {"kvinfo.exe"};
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((bin + "lib*.dll").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE) << "no runtime DLLs in " << bin;
  // cFileName holds the bare name without its folder, which is why bin is put in front again when
  // the files are copied. The loop appends before it asks for the next name because FindFirstFileA
  // has already delivered the first.
  do taken.push_back(found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  // Four is kvinfo.exe plus three DLLs. A further runtime DLL in the folder would show here as a
  // changed count.
  EXPECT_EQ(taken.size(), 4u) << "the C++, gcc and threads runtimes";
  for (const std::string& name : taken) {
    ASSERT_TRUE(CopyFileA((bin + name).c_str(), copy.File(name.c_str()).c_str(), FALSE)) << name;
  }
  const std::string clip = copy.File("c.kv");
  // The clip is made in this process, so the copied folder needs no kvgen and holds only what
  // kvinfo is to run with.
  ASSERT_EQ(GenerateMediaFile(clip.c_str(), FileDescription{2000, {{"video/x-qv-tavivideo", 40, 100, 25}}}), S_OK);
  std::string output;
  EXPECT_EQ(RunProgram("\"" + copy.File("kvinfo.exe") + "\" \"" + clip + "\"", output), 1) << output;
  // The whole output is compared, not searched: the message must be the only thing printed. It
  // also proves that the program started, which it could not have done without its runtime DLLs.
  EXPECT_EQ(output, "kvinfo: the editing-tools DLL kvto3260.dll is not in the Tools folder\r\n");
}

// On a console each program shows a name as given, also one the ANSI code
// page spells ("café"): in UTF-8 bytes the console read them in its own
// code page and showed "caf├⌐". Standard output and standard error
// alike; a pipe gets UTF-8 (NamesOutsideTheCodePageNameTheirOwnFiles).
TEST(MediaTools, NamesPrintedOnAConsoleReadAsGiven) {
  testsupport::ForeignNames names(L"kv_media_console");
  const std::wstring clip = L"caf\x00e9.kv";
  // A folder with the accented name stands beside the clip so that the refusal message, too, has
  // to print that letter.
  ASSERT_TRUE(CreateDirectoryW(names.Path(L"caf\x00e9").c_str(), nullptr));
  const auto program = &testsupport::ForeignNames::Command;
  const auto quoted = [&](const std::wstring& name) { return L"\"" + names.Path(name) + L"\""; };
  std::string output;
  // This run goes through a pipe and only prepares the clip that the first three console cases
  // read, so its failure ends the test.
  ASSERT_EQ(RunProgram(program("kvgen.exe") + quoted(clip) + L" 2000 video/x-qv-tavivideo,40,1400,25", output), 0)
      << output;
  // The first three cases print the name in a normal result and the last two in an error message,
  // which covers both kinds of output. The Ω case names a file that was not created, so it must
  // end in the "does not exist" message.
  const struct {
    std::wstring commandLine;
    int exitCode;
    std::wstring line;
  } cases[] = {
      {program("kvdump.exe") + quoted(clip), 0, L"File: " + names.Path(clip)},
      {program("kvinfo.exe") + quoted(clip), 0, names.Path(clip) + L": single rate"},
      {program("kvedit.exe") + L"info " + quoted(clip), 0, L"File: " + names.Path(clip)},
      {program("kvinfo.exe") + quoted(L"\x03a9.kv"), 1, L"kvinfo: " + names.Path(L"\x03a9.kv") + L" does not exist"},
      {program("kvgen.exe") + quoted(L"caf\x00e9") + L" 2000 video/x,40,10,1", 1,
       L"kvgen: " + names.Path(L"caf\x00e9") + L" is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShownName(c.commandLine));
    std::string shown;
    EXPECT_EQ(testsupport::RunProgramOnConsole(c.commandLine, shown), c.exitCode) << shown;
    EXPECT_NE(shown.find(ShownName(c.line)), std::string::npos) << shown;
  }
}

// Through the programs: a duration or a length kvgen cannot use, and a name kvdump and
// kvbench must not read (a device would block or never end), each refused
// with a message.
TEST(MediaTools, BadDurationsAndDevicesAreRefused) {
  const std::string path = testsupport::FixturePath("kv_media_refused.kv");
  // A file left by an earlier run would make the last check of this test fail, since that check
  // takes any file at this path for one that a refused command wrote.
  std::remove(path.c_str());
  char folder[MAX_PATH];
  // The path comes back with a backslash at its end, which the kvbench case below has to cut off.
  GetTempPathA(MAX_PATH, folder);
  // The too-long file asks for 7500000 / 10 = 750000 packets of 10000 bytes. Their payload alone
  // is 7500000000 bytes, already past the limit of 4294967295 before any header is counted, so
  // kvgen can refuse it from the description.
  const struct {
    std::string command;
    int exitCode;
    const char* message;
  } cases[] = {
      {StagedProgram("kvgen.exe") + " \"" + path + "\" -1 video/x,40,10,1", 2, "kvgen: the duration is a positive number"},
      {StagedProgram("kvgen.exe") + " \"" + path + "\" abc video/x,40,10,1", 2, "kvgen: the duration is a positive number"},
      {StagedProgram("kvgen.exe") + " \"" + path + "\" 0 ta3,60000,600", 2, "kvgen: the duration is a positive number"},
      // A file longer than the format's 32-bit offsets reach: nothing could open it.
      {StagedProgram("kvgen.exe") + " \"" + path + "\" 7500000 video/x-qv-tavivideo,10,10000,100,TV10:320x240", 1,
       "would be 7509000210 bytes, past the 4294967295 bytes that the format's 32-bit offsets address"},
      {StagedProgram("kvdump.exe") + " COM1", 1, "kvdump: cannot open COM1: not a regular file"},
      {StagedProgram("kvdump.exe") + " NUL", 1, "kvdump: cannot open NUL: not a regular file"},
      {StagedProgram("kvdump.exe") + " Z:\\dev\\zero", 1, "not a regular file"},
      {StagedProgram("kvdump.exe") + " \"" + std::string(folder) + "\"", 1, "not a regular file"},
      {StagedProgram("kvbench.exe") + " COM1", 1, "kvbench: COM1 is a device, not a file"},
      // Devices that are not there: no printer port, no console.
      {StagedProgram("kvgen.exe") + " con.kv 1000 video/x,40,10,1", 1, "kvgen: con.kv is a device, not a file"},
      {StagedProgram("kvgen.exe") + " lpt1.kv 1000 video/x,40,10,1", 1, "kvgen: lpt1.kv is a device, not a file"},
      {StagedProgram("kvgen.exe") + " CONOUT$ 1000 video/x,40,10,1", 1, "kvgen: CONOUT$ is a device, not a file"},
      // Without its last backslash, which would take the closing quote into the name.
      {StagedProgram("kvbench.exe") + " \"" + std::string(folder).substr(0, std::strlen(folder) - 1) + "\"", 1,
       "is a folder, not a file"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(RunProgram(c.command, output), c.exitCode) << c.command;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.command << "\n" << output;
  }
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "no file for a refused duration or length";
}

// Index records of two streams crossed: every program refuses what the
// reader refuses. Both naming one packet: kvinfo printed the tables and
// exited 0. Swapped, offsets and numbers agreeing: kvdump read the file
// whole, and kvedit's cut at the crossed keyframe found "no packets".
TEST(MediaTools, CrossedIndexRecordsAreRefusedByEveryProgram) {
  UseStagedEditorDlls();
  const std::string path = testsupport::FixturePath("kv_media_crossed.kv"),
                    cut = testsupport::FixturePath("kv_media_crossed_cut.kv");
  ASSERT_EQ(GenerateMediaFile(path.c_str(), TwoIndexedStreams()), S_OK);
  // Each case crosses the records of these intact bytes. Without the copy, the second case would
  // cross records that the first had already changed.
  const Bytes good = ReadFileBytes(path);
  const std::string quoted = " \"" + path + "\"";
  // With swapped false both records name one packet; with true the two records have changed
  // places.
  const struct {
    bool swapped;
    std::string command;
    const char* message;
  } cases[] = {
      {false, StagedProgram("kvinfo.exe") + quoted, "kvinfo: reading the index of"},
      {false, StagedProgram("kvdump.exe") + quoted, "kvdump: cannot open"},
      {true, StagedProgram("kvdump.exe") + quoted, "kvdump:"},
      {true, StagedProgram("kvedit.exe") + " cut" + quoted + " \"" + cut + "\" 1023 2000", "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + (c.swapped ? " (swapped)" : ""));
    // The same 1023 is the start of the kvedit cut, so the cut begins at the keyframe whose record
    // was crossed.
    WriteFileBytes(path, CrossedRecords(good, 1023, c.swapped));
    std::string output;
    EXPECT_EQ(RunProgram(c.command, output), 1);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
  // A refused cut must not leave an output file that a user could take for a finished one.
  EXPECT_EQ(GetFileAttributesA(cut.c_str()), INVALID_FILE_ATTRIBUTES);
  std::remove(path.c_str());
}

// An image map shows until the next one: payload bytes 8-11 hold that time.
TEST(MediaTools, ImageMapsEndWhereTheNextBegins) {
  FileDescription description;
  description.duration = 1000;
  // One map every 250 ms over 1000 ms gives packets at 0, 250, 500 and 750, the four counted at
  // the end. The 16 bytes of each are enough to hold the end time at bytes 8 to 11.
  description.streams.push_back({"application/x-qv-imagemap", 250, 16, 1});
  const std::string path = testsupport::FixturePath("kv_media_imagemap.kv");
  ASSERT_EQ(GenerateMediaFile(path.c_str(), description), S_OK);
  std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path.c_str());
  ASSERT_NE(reader, nullptr);
  PacketInfo info;
  std::uint32_t length = 0;
  int maps = 0;
  while (const std::uint8_t* payload = reader->GetNextPacket(info, length)) {
    ASSERT_EQ(length, 16u);
    // The map at 0 ends at 250 and the one at 250 ends at 500. The last has no successor and still
    // gets its start plus the interval, 750 + 250 = 1000, which is the end of the file.
    EXPECT_EQ(ReadU32At(payload + 8), info.timestamp + 250) << info.timestamp;
    reader->ReleasePacket(payload);
    ++maps;
  }
  // The loop stops at the first null payload, whatever the cause, so the count is needed to show
  // that all the maps were read.
  EXPECT_EQ(maps, 4);
  // The reader goes before the file does, because Windows does not normally delete a file that is
  // still open.
  reader.reset();
  std::remove(path.c_str());
}

TEST(MediaTools, StreamDescriptionsAreChecked) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The packet size ends at 65523, which is 12 short of the 65535 that a 16-bit packet length can
  // hold; 65524 is refused. The other refusals are a missing field, an empty type, a negative
  // interval, a keyframe spacing of 0 and a size that is not a number.
  for (const Case& c : {Case{"video/x,40,1400,25", true}, Case{"video/x,40,65523,1", true}, Case{"video/x,40,65524,1", false},
                        Case{"video/x,40,1400", false}, Case{",40,1,1", false}, Case{"v,-4,1,1", false}, Case{"v,4,1,0", false},
                        Case{"v,4,x,1", false}}) {
    StreamDescription stream;
    std::string error;
    EXPECT_EQ(ParseStreamDescription(c.text, stream, error), c.ok) << c.text;
    // The error text is empty exactly when parsing succeeds, so a refusal cannot go without a
    // reason.
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

TEST(MediaTools, FileOptionsAndCodecVersionsAreChecked) {
  struct Case {
    const char* text;
    bool ok;
  };
  // An empty value is accepted, and the value may itself contain an equals sign, but the sign
  // after the option's name is required.
  for (const Case& c : {Case{"--title=", true}, Case{"--description=a=b", true}, Case{"--title", false},
                        Case{"--bogus=1", false}, Case{"-title=a", false}}) {
    FileDescription file;
    std::string error;
    // The two calls are joined, so a case is refused whether the text is not taken for an option
    // at all or is taken for one and then fails to parse.
    EXPECT_EQ(IsFileOption(c.text) && ParseFileOption(c.text, file, error), c.ok) << c.text;
  }
  for (const Case& c : {Case{"sipr:2:4", true}, Case{"sipr:2:5", true}, Case{"sipr:2:3", false}, Case{"sipr:2:", false}}) {
    std::vector<std::uint8_t> data;
    std::string error;
    EXPECT_EQ(ParseCodecDescription("audio/x-qv-taviaudio", 100, c.text, data, error), c.ok) << c.text;
  }
}

// Returns the first line of the dump that begins with start, without its \r. The search includes
// the line break before it, so "Duration" finds "Duration: 7200" and not "Block duration: 240";
// for the same reason the very first line of a dump is never found. A missing line yields a marker
// text, which lets a case expect that a line is absent.
std::string Line(const std::string& dump, const std::string& start) {
  const std::size_t at = dump.find("\n" + start);
  if (at == std::string::npos) return "(no line " + start + ")";
  const std::size_t end = dump.find('\r', at + 1);
  return dump.substr(at + 1, end - at - 1);
}

TEST(MediaTools, WhatKvgenWasToldOfAnOldAudioFileIsWhatKvdumpPrints) {
  const std::string path = testsupport::FixturePath("kv_media_tools.ta");
  struct Case {
    const char* description;
    std::vector<std::pair<std::string, std::string>> lines;  // line start, whole line
  };
  // In the first case 60000 bytes a minute is 1 byte per millisecond, so 7200 ms give 7200 bytes,
  // or 30 blocks of 240. With 12 blocks to a group, keyframes fall on blocks 0, 12 and 24, and the
  // last block starts at 29 * 240 = 6960. Events of 3 bytes at 0, 1000 and so on to 7000 make 8
  // events and 24 bytes.
  const Case cases[] = {
      {"7200 ta3,60000,240 tae,1000,3",
       {{"Layout version", "Layout version: 3"}, {"Bytes per minute", "Bytes per minute: 60000"},
        {"Data length", "Data length: 7200"}, {"Block size", "Block size: 240"},
        {"Interleave factor", "Interleave factor: 12"}, {"Block duration", "Block duration: 240"},
        {"Duration", "Duration: 7200"}, {"Text 1", "Text 1: Generated clip"}, {"Text 4", "Text 4: Old audio"},
        {"Headers", "Headers: 6"}, {"Event file", "Event file: " + path + "e"},
        {"Blocks", "Blocks: 30 of 240 bytes, keyframes 3 first 0 last 6960"},
        {"Events", "Events: 8 bytes 24 first 0 last 7000"}}},
      // Interleaved: the blocks of a group share its start time. The
      // companion of the case before is gone.
      {"6000 ta4,60000,600,6,3600,1",
       {{"Layout version", "Layout version: 4"}, {"Data length", "Data length: 6000"},
        {"Block size", "Block size: 600"}, {"Interleave factor", "Interleave factor: 6"},
        {"Interleaved", "Interleaved: 1"}, {"Seek granularity", "Seek granularity: 3600"},
        {"Duration", "Duration: 6000"}, {"Headers", "Headers: 5"}, {"Event file", "Event file: none"},
        {"Blocks", "Blocks: 10 of 600 bytes, keyframes 2 first 0 last 3600"}, {"Events", "(no line Events)"}}},
      // One block per group: every block is a keyframe; a short tail of
      // the duration makes no block.
      {"1999 ta4,120000,500,1,500,0 tae,700,2",
       {{"Block duration", "Block duration: 250"}, {"Data length", "Data length: 3500"},
        {"Blocks", "Blocks: 7 of 500 bytes, keyframes 7 first 0 last 1500"},
        {"Events", "Events: 3 bytes 6 first 0 last 1400"}}},
  };
  // In the second case 10 blocks in groups of 6 start at 0 or at 6 * 600 = 3600, hence 2 keyframes
  // and a last time of 3600. In the third, 120000 bytes a minute is 2 bytes per millisecond, so a
  // 500-byte block lasts 250 ms; 1999 ms hold 7 whole blocks, 3500 bytes, the last at 1500. The
  // order of the cases counts, because the second must remove the companion of the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::string output;
    ASSERT_EQ(RunProgram(StagedProgram("kvgen.exe") + " \"" + path + "\" " + c.description, output), 0) << output;
    ASSERT_EQ(RunProgram(StagedProgram("kvdump.exe") + " --packets \"" + path + "\"", output), 0) << output;
    for (const auto& [start, line] : c.lines) EXPECT_EQ(Line(output, start), line) << output;
  }
  std::string output;
  ASSERT_EQ(RunProgram(StagedProgram("kvdump.exe") + " --packets \"" + path + "\"", output), 0);
  // The files are those of the last case. Packets of both streams are numbered together by time,
  // and at an equal time the event comes before the block: event 0, blocks at 0, 250 and 500,
  // event 1 at 700, then block 3 at 750 as number 5.
  for (const char* line : {"MIME type: audio/x-qv-taviaudio", "MIME type: application/x-qv-tavievent",
                           "  0: event 0 time 0 flags 0x0001 length 2", "  1: block 0 time 0 flags 0x0002 length 500",
                           "  4: event 1 time 700 flags 0x0001 length 2", "  5: block 3 time 750 flags 0x0002 length 500"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
  }
  std::remove(path.c_str());
  // The companion's name is the audio file's with an e added, .ta becoming .tae.
  std::remove((path + "e").c_str());
}

TEST(MediaTools, OldAudioDescriptionsAreChecked) {
  struct Case {
    const char* text;
    bool ok;
  };
  // A ta3 text takes two numbers and a ta4 text five, the last of which is 0 or 1. An event size
  // may reach 65535 but not 65536, zeros are refused for rates, sizes, the factor and the event
  // interval, and 6e4 fails because numbers are plain digits.
  for (const Case& c : {Case{"ta3,60000,240", true}, Case{"ta4,60000,600,6,3600,1", true}, Case{"tae,1000,1", true}, Case{"tae,1000,0", false},
                        Case{"tae,1000,65535", true}, Case{"tae,1000,65536", false}, Case{"tae,0,3", false},
                        Case{"ta3,0,240", false}, Case{"ta3,60000,0", false}, Case{"ta3,60000", false},
                        Case{"ta4,60000,0,6,3600,1", false}, Case{"ta4,60000,600,0,3600,1", false},
                        Case{"ta4,60000,70000,6,3600,1", false}, Case{"ta4,60000,600,6,3600,2", false},
                        Case{"ta4,60000,600,6,3600", false}, Case{"ta5,1,1,1", false}, Case{"ta3,6e4,240", false}}) {
    OldAudioDescription file;
    std::string error;
    EXPECT_EQ(ParseOldAudioDescription(c.text, file, error), c.ok) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
  std::string output;
  // Each text parses by itself, but the combination is wrong: events without an audio file, two
  // audio files in one, or old audio mixed with a stream.
  for (const char* line : {"1000 tae,100,1", "1000 ta3,60000,240 ta3,60000,240", "1000 ta3,60000,240 video/x,40,10,1"}) {
    const std::string path = testsupport::FixturePath("kv_media_refused.ta");
    EXPECT_EQ(RunProgram(StagedProgram("kvgen.exe") + " \"" + path + "\" " + line, output), 2) << line;
    // A search backwards from position 0 can match only at position 0, so this checks that the
    // output begins with the program's name.
    EXPECT_EQ(output.rfind("kvgen: ", 0), 0u) << output;
  }
}

// Old-audio files that kvdump refuses: each damage and the start of its message.
TEST(MediaTools, ADamagedOldAudioFileOrCompanionIsRefused) {
  const std::string path = testsupport::FixturePath("kv_media_damaged.ta");
  const std::string events = path + "e";
  OldAudioDescription description;
  std::string text, error;
  ASSERT_TRUE(ParseOldAudioDescription("ta4,60000,600,6,3600,1", description, error));
  // Both texts are parsed into one description, the second adding the events to the audio of the
  // first. The duration is in neither text and is set separately.
  ASSERT_TRUE(ParseOldAudioDescription("tae,500,4", description, error));
  description.duration = 6000;
  ASSERT_EQ(GenerateOldAudioFile(path.c_str(), events.c_str(), description), S_OK);
  const Bytes audio = ReadFileBytes(path);
  const Bytes companion = ReadFileBytes(events);
  // The undamaged pair must dump without error first; otherwise the refusals below would prove
  // nothing about the damage.
  ASSERT_EQ(DumpMediaFile(path.c_str(), true, text, error), S_OK) << error;

  struct Case {
    const char* name;
    // Receives both files and changes one of them; the parameter left without a name is the file
    // that stays intact.
    std::function<void(Bytes& audio, Bytes& companion)> damage;
    const char* message;
  };
  // The data length of one block more is 6000 + 600 = 6600, or 0x19C8, high byte first at bytes 30
  // and 31; the cut to 30 bytes ends just before them. The companion holds 6000 / 500 = 12 records
  // of 14 bytes behind 7 leading bytes, so 7 + 14 * 11 + 9 lies in the last record, and 0xFF there
  // announces more than the file has left.
  const Case cases[] = {
      {"audio cut inside a block", [](Bytes& a, Bytes&) { a.resize(a.size() - 100); }, "the header announces 6000 bytes"},
      {"audio cut to its header", [](Bytes& a, Bytes&) { a.resize(30); }, "cannot open"},
      {"a block more announced", [](Bytes& a, Bytes&) { a[30] = 0x19; a[31] = 0xC8; },  // data length 6600
       "the header announces 6600 bytes"},
      {"layout version 7", [](Bytes& a, Bytes&) { a[5] = 7; }, "cannot open"},
      {"companion of version 3", [](Bytes&, Bytes& e) { e[6] = 3; }, "cannot open"},
      {"companion cut inside a record", [](Bytes&, Bytes& e) { e.resize(e.size() - 5); }, "the event file"},
      {"companion record longer than the file", [](Bytes&, Bytes& e) { e[7 + 14 * 11 + 9] = 0xFF; }, "the event file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes a = audio;
    Bytes e = companion;
    c.damage(a, e);
    WriteFileBytes(path, a);
    // Both files are written even though one is unchanged, because the case before may have left
    // that one damaged on disk.
    WriteFileBytes(events, e);
    EXPECT_EQ(DumpMediaFile(path.c_str(), true, text, error), E_FAIL);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::remove(path.c_str());
  std::remove(events.c_str());
}

// Where the counts and sizes of a generated file lie, to set them to their maxima.
struct CountField {
  const char* name;
  // Counted in bytes from the start of the file.
  std::size_t offset;
  // In bytes; the fuzz test sets this many to 0xFF, which gives the largest value the field can
  // hold.
  int width;
};

// Needs an intact file, because the positions of the data and index chunks and the lengths of the
// strings are read from the file itself. The fixed part is 18 bytes of file header and 50 of
// properties, after which the first stream header begins.
std::vector<CountField> CountFields(const Bytes& file) {
  CKVProperties props;
  props.Unpack(file.data() + 18, 50);
  const std::size_t firstMdpr = 18 + 50;
  const std::size_t data = props.GetDataOffset();
  const std::size_t index = props.GetIndexOffset();
  // The type data length follows two strings, each behind a length byte, so its place moves with
  // them. With a name of 5 bytes and a type of 10, the type's length byte lies at 41 + 5 = 46 and
  // the type data length at 42 + 5 + 10 = 57 from the start of the stream header.
  return {
      {"header count", 14, 4},
      {"properties size", 18 + 4, 4},
      {"properties packet count", 18 + 26, 4},
      {"properties stream count", 18 + 46, 2},
      {"properties index offset", 18 + 38, 4},
      {"stream header size", firstMdpr + 4, 4},
      {"stream name length", firstMdpr + 40, 1},
      {"type data length", firstMdpr + 42 + file[firstMdpr + 40] + file[firstMdpr + 41 + file[firstMdpr + 40]], 4},
      {"data packet count", data + 10, 4},
      {"first packet length", data + 18 + 2, 2},
      {"index record count", index + 10, 4},
      {"next index offset", index + 16, 4},
  };
}

// An unset or empty variable gives the fallback. Text that is not a number becomes 0 through atoi,
// and the loops that use the result then do not run.
int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// The order is used as a number: the fuzz loops compute 0, 1 or 2 and pass it as the kind.
enum Mutation { kBitFlips, kTruncation, kAllOnes };

// Changes the bytes in place and draws all its choices from random, so the same seed and the same
// sequence of calls give the same damage. The input must be longer than 4 bytes, since the
// position for the last kind is taken modulo the size less 4.
void Mutate(Bytes& bytes, int kind, std::mt19937& random) {
  if (kind == kBitFlips) {
    // One to eight flips. Two may hit the same bit and cancel, and others may fall where no reader
    // looks, so a flipped file may still be accepted.
    for (int flips = 1 + random() % 8; flips > 0; --flips) bytes[random() % bytes.size()] ^= 1 << (random() % 8);
  } else if (kind == kTruncation) {
    // The new size runs from 0 to one less than the old, so at least one byte is lost and the file
    // may end up empty.
    bytes.resize(random() % bytes.size());
  } else {
    // Any 4 bytes of the structure set to all ones.
    const std::size_t at = random() % (bytes.size() - 4);
    for (int b = 0; b < 4; ++b) bytes[at + b] = 0xFF;
  }
}

// Mutates generated files and opens, dumps and reads each to the end. The
// run is bounded; KV_FUZZ_SEEDS and KV_FUZZ_ITERATIONS lengthen it.
TEST(MediaFuzz, DamagedFilesGiveErrorsNeverCrashesOrHangs) {
  std::string text, error;
  const std::string original = testsupport::FixturePath("kv_media_fuzz_source.kv");
  const std::string path = testsupport::FixturePath("kv_media_fuzz.kv");
  // The audio's codec makes its packets its edit points, which the tables read too.
  FileDescription clip = SmallClip(2000);
  ASSERT_TRUE(ParseCodecDescription(clip.streams[1].mimeType, clip.streams[1].interval, "dnet:0", clip.streams[1].typeData, error));
  ASSERT_EQ(GenerateMediaFile(original.c_str(), clip), S_OK);
  const Bytes clean = ReadFileBytes(original);
  ASSERT_EQ(DumpMediaFile(original.c_str(), true, text, error), S_OK) << error;
  UseStagedEditorDlls();
  CKVEditPointTable tables;
  ASSERT_EQ(tables.Read(original.c_str()), S_OK);
  // Twenty edit points show that the table read took them from the file, so the mutated files
  // below exercise that code as well.
  ASSERT_EQ(tables.EditPointRecord()->times.size(), 20u);

  // One field at a time is set to its maximum in a fresh copy. Unlike a random flip, such a value
  // must always be refused, and with a reason.
  for (const CountField& field : CountFields(clean)) {
    SCOPED_TRACE(field.name);
    Bytes bytes = clean;
    // Guards the writes below, since the offsets were computed from the file's own contents.
    ASSERT_LE(field.offset + field.width, bytes.size());
    for (int i = 0; i < field.width; ++i) bytes[field.offset + i] = 0xFF;
    WriteFileBytes(path, bytes);
    EXPECT_EQ(DumpMediaFile(path.c_str(), true, text, error), E_FAIL);
    EXPECT_FALSE(error.empty());
  }

  const int seeds = EnvNumber("KV_FUZZ_SEEDS", 1);
  const int iterations = EnvNumber("KV_FUZZ_ITERATIONS", 150);
  for (int seed = 1; seed <= seeds; ++seed) {
    // One generator serves all the iterations of a seed, so a failure at iteration 40 is repeated
    // by running that seed from iteration 0, not by starting at 40.
    std::mt19937 random(seed);
    for (int i = 0; i < iterations; ++i) {
      Bytes bytes = clean;
      // The three kinds take turns, so the default of 150 iterations gives 50 of each.
      const int kind = i % 3;
      Mutate(bytes, kind, random);
      WriteFileBytes(path, bytes);
      SCOPED_TRACE(testing::Message() << "seed " << seed << " iteration " << i);
      const HRESULT result = DumpMediaFile(path.c_str(), true, text, error);
      // A truncated file has lost at least its last index record.
      if (kind == kTruncation) {
        EXPECT_EQ(result, E_FAIL) << bytes.size();
      }
      // The editor's own readings: a result or an error, never more.
      CKVFileInfo info;
      info.Load(path.c_str());
      // The same table object is read again for each file, so it also has to cope with whatever
      // the damaged file before it left in the object. The results are ignored because either
      // outcome is allowed.
      tables.Read(path.c_str());
    }
  }
  std::remove(path.c_str());
  std::remove(original.c_str());
}

// The same for an old-audio file and its companion, each damaged in turn.
TEST(MediaFuzz, DamagedOldAudioFilesGiveErrorsNeverCrashesOrHangs) {
  const std::string path = testsupport::FixturePath("kv_media_fuzz.ta");
  const std::string events = path + "e";
  OldAudioDescription description;
  std::string text, error;
  // At 1 byte per millisecond, the 3000 ms set below make 10 blocks of 300 bytes, and a group of 4
  // spans the 1200 given as seek granularity. The events come every 250 ms, so there are 12.
  ASSERT_TRUE(ParseOldAudioDescription("ta4,60000,300,4,1200,1", description, error));
  ASSERT_TRUE(ParseOldAudioDescription("tae,250,6", description, error));
  description.duration = 3000;
  ASSERT_EQ(GenerateOldAudioFile(path.c_str(), events.c_str(), description), S_OK);
  const Bytes audio = ReadFileBytes(path);
  const Bytes companion = ReadFileBytes(events);
  ASSERT_EQ(DumpMediaFile(path.c_str(), true, text, error), S_OK) << error;

  const int seeds = EnvNumber("KV_FUZZ_SEEDS", 1);
  const int iterations = EnvNumber("KV_FUZZ_ITERATIONS", 150);
  for (int seed = 1; seed <= seeds; ++seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < iterations; ++i) {
      const bool damageAudio = i % 2 == 0;
      // Dividing by 2 first keeps the kind the same for an audio turn and the companion turn after
      // it. Six iterations cover each file with each kind, and 150 cover each pair 25 times.
      const int kind = (i / 2) % 3;
      Bytes a = audio;
      Bytes e = companion;
      Mutate(damageAudio ? a : e, kind, random);
      WriteFileBytes(path, a);
      // The file whose turn it is not is written back intact, so each run has exactly one damaged
      // file.
      WriteFileBytes(events, e);
      SCOPED_TRACE(testing::Message() << "seed " << seed << " iteration " << i);
      const HRESULT result = DumpMediaFile(path.c_str(), true, text, error);
      // A cut audio file has lost audio bytes its header announces.
      if (damageAudio && kind == kTruncation) {
        // Only a cut audio file has a certain outcome. For a cut companion, and for the other
        // kinds of damage, it is enough that the dump returns.
        EXPECT_EQ(result, E_FAIL) << a.size();
      }
    }
  }
  std::remove(path.c_str());
  std::remove(events.c_str());
}

}  // namespace
}  // namespace editor
