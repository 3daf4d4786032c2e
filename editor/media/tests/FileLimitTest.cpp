// The format's 32-bit offsets and sizes: what kvgen will write is known
// before it writes, the writer stops where a file would pass them, and kvgen
// leaves the user's earlier file as it was whenever its write fails.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "TemporaryFolder.h"
#include "media/KvgenRun.h"
#include "media/MediaProperties.h"
#include "media/MediaTools.h"
#include "media/StreamReader.h"
#include "media/TypeHeaders.h"

namespace editor {
namespace {

std::uint64_t SizeOnDisk(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

StreamDescription Stream(const char* text) {
  StreamDescription stream;
  std::string error;
  EXPECT_TRUE(ParseStreamDescription(text, stream, error)) << error;
  return stream;
}

// Files of every kind of header and of index the writer makes: the size
// worked out beforehand is the written one, to the byte.
TEST(FileLimit, TheSizeWorkedOutIsTheSizeWritten) {
  testsupport::TemporaryFolder folder;
  FileDescription texts;
  texts.duration = 6000;
  texts.streams = {Stream("video/x-qv-tavivideo,40,1400,25,TV10:320x240"), Stream("audio/x-qv-taviaudio,100,600,1,tvau:7:4")};
  texts.clipTexts[0] = "A title";
  texts.clipTexts[3] = "A longer description of the clip";
  texts.audiences = "Modem;Broadband";
  FileDescription dense;
  // Every packet a keyframe: the index takes them while it stays under 1 %.
  dense.duration = 60000;
  dense.streams = {Stream("application/x-qv-tavievent,10,20,1"), Stream("video/x-qv-tavivideo,33,5000,7")};
  FileDescription maps;
  maps.duration = 9001;
  maps.streams = {Stream("application/x-qv-imagemap,700,64,1"), Stream("audio/x-qv-taviaudio,1000,0,3")};
  const struct {
    const char* name;
    FileDescription description;
  } files[] = {
      {"one stream", {2000, {Stream("video/x-qv-tavivideo,40,1400,25")}}},
      {"texts, a multi-rate header and codecs", texts},
      {"dense keyframes", dense},
      {"image maps and empty packets", maps},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = folder.File("sized.kv");
    ASSERT_EQ(GenerateMediaFile(path.c_str(), file.description), S_OK);
    EXPECT_EQ(MediaFileSize(file.description), SizeOnDisk(path));
  }
  const struct {
    const char* name;
    std::vector<const char*> texts;
  } oldAudio[] = {
      {"version 3", {"ta3,60000,600"}},
      {"version 4 with events", {"ta4,72000,600,6,3600,1", "tae,700,33"}},
  };
  for (const auto& file : oldAudio) {
    SCOPED_TRACE(file.name);
    OldAudioDescription description;
    description.duration = 10000;
    for (const char* text : file.texts) {
      std::string error;
      ASSERT_TRUE(ParseOldAudioDescription(text, description, error)) << error;
    }
    const std::string path = folder.File("sized.ta"), events = folder.File("sized.tae");
    DeleteFileA(events.c_str());
    ASSERT_EQ(GenerateOldAudioFile(path.c_str(), events.c_str(), description), S_OK);
    EXPECT_EQ(OldAudioFileSize(description), SizeOnDisk(path));
    EXPECT_EQ(EventFileSize(description), SizeOnDisk(events));
  }
}

// A packet goes only where it and the index after it end within the
// format's offsets; one that would pass them writes nothing. The writer is
// taken near the limit over a hole in the file, which no disk holds.
TEST(FileLimit, TheWriterStopsWhereThePacketsAndTheIndexWouldPassTheLimit) {
  testsupport::TemporaryFolder folder;
  const std::string path = folder.File("sparse.kv");
  std::unique_ptr<CKVFileWriter> writer = CKVFileWriter::Create(path.c_str());
  ASSERT_TRUE(writer);
  CKVMediaProperties header;
  header.SetStreamNumber(0);
  header.SetMimeType("video/x-qv-tavivideo");
  std::vector<std::uint8_t> bytes(header.GetSize());
  header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ASSERT_EQ(writer->AddHeader(static_cast<std::uint32_t>(bytes.size()), bytes.data()), S_OK);
  ASSERT_EQ(writer->WriteHeaders(), S_OK);
  // The stream's first packet is a keyframe: its index chunk takes a record.
  constexpr std::uint32_t kPayload = 1000;
  constexpr std::uint64_t kIndex = kIndexChunkHeaderSize + CKVIndexHeader::kRecordSize;
  const std::uint64_t at = kMaxFileSize - kIndex - kPacketHeaderSize - kPayload;
  ASSERT_EQ(writer->SeekOutput(static_cast<std::uint32_t>(at)), S_OK);
  const std::vector<std::uint8_t> payload(kPayload + 1, 7);
  PacketInfo info;
  info.flags = kKeyframe;
  EXPECT_EQ(writer->WritePacket(info, payload.data(), kPayload + 1), KV_E_TOO_LARGE);
  EXPECT_EQ(writer->File().TellWrite(), static_cast<std::int64_t>(at)) << "a refused packet wrote bytes";
  EXPECT_EQ(writer->WritePacket(info, payload.data(), kPayload), S_OK);
  EXPECT_EQ(writer->File().TellWrite(), static_cast<std::int64_t>(kMaxFileSize - kIndex));
  // Not even an empty delta packet fits after it.
  info.timestamp = 40;
  info.flags = 0;
  EXPECT_EQ(writer->WritePacket(info, kEmptyPayload, 0), KV_E_TOO_LARGE);
  writer.reset();
  DeleteFileA(path.c_str());
}

// What kvgen prints to stderr and its exit code, run in this process, where
// a full disk can be made at the writes of the media library it links.
int RunKvgenHere(const std::vector<std::wstring>& arguments, const std::string& captured, std::string& printed) {
  std::vector<std::wstring> words = {L"kvgen.exe"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<wchar_t*> argv;
  for (std::wstring& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(stderr);
  const int saved = _dup(2);
  const int file = _open(captured.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  _dup2(file, 2);
  _close(file);
  const int exitCode = RunKvgen(static_cast<int>(words.size()), argv.data());
  std::fflush(stderr);
  _dup2(saved, 2);
  _close(saved);
  printed = testsupport::ReadWholeFile(captured);
  return exitCode;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// kvgen's file over a full disk, a read-only one, or one the format cannot
// address, with and without a file there before: it exits 1, says why, and
// leaves each earlier file byte for byte (or no file), and nothing beside.
TEST(FileLimit, AFailedKvgenLeavesTheEarlierFilesAsTheyWere) {
  testsupport::TemporaryFolder folder;
  const std::string captured = testsupport::FixturePath("kvgen_stderr.txt");
  const std::string clip = folder.File("clip.kv"), audio = folder.File("clip.ta"), events = folder.File("clip.tae");
  constexpr char kEarlier[] = "the user's earlier file";
  constexpr std::uint64_t kNoFullDisk = ~std::uint64_t{0};
  const std::wstring video = L"video/x-qv-tavivideo,40,1400,25";
  OldAudioDescription pair;
  pair.duration = 60000;
  for (const char* text : {"ta3,60000,240", "tae,1000,16"}) {
    std::string error;
    ASSERT_TRUE(ParseOldAudioDescription(text, pair, error)) << error;
  }
  const struct {
    const char* name;
    std::vector<std::wstring> arguments;
    std::vector<std::string> earlier;   // written before the run
    std::vector<std::string> readOnly;  // of those, the ones marked read-only
    std::uint64_t room;                 // bytes the disk takes
    std::string message;
  } cases[] = {
      {"a full disk over a file", {Wide(clip), L"2000", video}, {clip}, {}, 0,
       "kvgen: writing " + clip + " failed: the disk is full"},
      {"a full disk, no file before", {Wide(clip), L"2000", video}, {}, {}, 0,
       "kvgen: writing " + clip + " failed: the disk is full"},
      {"a disk full in the last packets", {Wide(clip), L"2000", video}, {clip}, {}, 60000,
       "kvgen: writing " + clip + " failed: the disk is full"},
      {"a disk full at the companion", {Wide(audio), L"60000", L"ta3,60000,240", L"tae,1000,16"}, {audio, events}, {},
       OldAudioFileSize(pair) + EventFileSize(pair) / 2, "kvgen: writing " + audio + " failed: the disk is full"},
      {"a read-only file", {Wide(clip), L"2000", video}, {clip}, {clip}, kNoFullDisk,
       "kvgen: writing " + clip + " failed (0x80070005): "},
      {"a read-only companion, no file before", {Wide(audio), L"60000", L"ta3,60000,240", L"tae,1000,16"}, {events},
       {events}, kNoFullDisk, "kvgen: writing " + events + " failed (0x80070005): "},
      {"a file past the format's offsets", {Wide(clip), L"7500000", L"video/x-qv-tavivideo,10,10000,100,TV10:320x240"},
       {clip}, {}, kNoFullDisk,
       "kvgen: " + clip + " would be 7509000210 bytes, past the 4294967295 bytes that the format's 32-bit offsets address"},
      {"a companion past them", {Wide(audio), L"4000000", L"ta3,60000,240", L"tae,1,1100"}, {audio, events}, {},
       kNoFullDisk, "kvgen: " + events + " would be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& path : {clip, audio, events}) {
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path.c_str());
    }
    for (const std::string& path : c.earlier) testsupport::WriteWholeFile(path, kEarlier + path);
    for (const std::string& path : c.readOnly) ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::vector<std::string> before = testsupport::FileNamesIn(folder.Path());
    std::string printed;
    int exitCode = 0;
    if (c.room == kNoFullDisk) {
      exitCode = RunKvgenHere(c.arguments, captured, printed);
    } else {
      testsupport::FullDisk disk(GetModuleHandleA(nullptr), c.room);
      ASSERT_TRUE(disk.Redirected());
      exitCode = RunKvgenHere(c.arguments, captured, printed);
    }
    EXPECT_EQ(exitCode, 1) << printed;
    EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    EXPECT_EQ(testsupport::FileNamesIn(folder.Path()), before) << "a file was left beside, or one removed";
    for (const std::string& path : c.earlier) {
      EXPECT_TRUE(testsupport::ReadWholeFile(path) == kEarlier + path) << path << " is not the earlier file";
    }
    for (const std::string& path : {clip, audio, events}) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
}  // namespace editor
