/*
 * Tests what CKVFileInfo::Load reports about a media file, using files the tests generate
 * themselves. Each test describes a clip, writes it with GenerateMediaFile, loads it and compares
 * the stream types, codec names, rates, audiences and key streams. Codec names come from a table
 * built out of the staged codec DLLs, so the fixture sets the DLL paths and drops the table before
 * each test. Further tests cut type data short, make allocations fail one by one and point the DLL
 * paths at an empty folder. Together they fix which gaps Load tolerates and which end it with an
 * error.
 */
#include "media/KVFileInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "MediaFileSupport.h"
#include "TestStage.h"
#include "media/CodecTable.h"
#include "media/DllAccess.h"
#include "media/LogicalStream.h"
#include "media/TypeHeaders.h"
#include "media/ToolsDll.h"

namespace editor {
namespace {

StreamDescription Stream(const char* mime, std::uint32_t payload, std::vector<std::uint8_t> typeData = {}) {
  // One packet every 40 ms with the given payload, and a keyframe every 10th packet. With equal
  // spacing the payload alone decides which stream has the higher bit rate.
  StreamDescription stream{mime, 40, payload, 10};
  stream.typeData = std::move(typeData);
  return stream;
}

std::vector<std::uint8_t> Codec(const char* mime, const char* text) {
  std::vector<std::uint8_t> data;
  std::string error;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(ParseCodecDescription(mime, 40, text, data, error)) << error;
  return data;
}

// Works for any header that offers GetSize and Pack; the buffer must have its final size before
// Pack fills it.
template <class Header>
std::vector<std::uint8_t> Packed(Header& header) {
  std::vector<std::uint8_t> bytes(header.GetSize());
  EXPECT_EQ(header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  return bytes;
}

// Returns the path even if writing failed, so the caller's Load then reports the problem. The
// caller also deletes the file.
std::string Generate(const char* name, const FileDescription& description) {
  const std::string path = testsupport::FixturePath(name);
  EXPECT_EQ(GenerateMediaFile(path.c_str(), description), S_OK);
  return path;
}

class FileInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    UseStagedEditorDlls();
    // The codec table is shared by the whole process. Dropping it makes each test build it anew
    // from the staged DLLs, whatever paths an earlier test had set.
    FreeCodecTable();
  }
};

constexpr char kVideo[] = "video/x-qv-tavivideo";
constexpr char kAudio[] = "audio/x-qv-taviaudio";

TEST_F(FileInfo, StreamsGetTheirTypesRatesAndCodecNamesWithTheirFallbacks) {
  CTAHeaderV4 v4;
  v4.SetField(CTAHeaderV4::kCodecFlavor, 2);
  // The rate sits in the upper 16 bits of the field, so this is read back as 16000.
  v4.SetField(CTAHeaderV4::kSamplingRate, 16000u << 16);
  // Each code is preceded by its length, and it is the second one, "tvau", that is reported as the
  // codec code.
  v4.SetCodes({3, 'n', 'o', 'n'}, {4, 't', 'v', 'a', 'u'});
  CTAHeaderV3 v3;
  FileDescription clip;
  clip.duration = 2000;
  clip.streams = {
      Stream(kVideo, 300, Codec(kVideo, "TV10:320x240")),
      Stream(kVideo, 300, Codec(kVideo, "TV99:176x144")),
      Stream(kVideo, 300),
      Stream(kVideo, 300, Codec(kVideo, "TV20:64x480")),
      Stream(kAudio, 100, Codec(kAudio, "tvau:1")),
      Stream(kAudio, 100, Codec(kAudio, "zzzz:7")),
      Stream(kAudio, 100, Packed(v4)),
      Stream(kAudio, 100, Packed(v3)),
      Stream("application/x-tavivideo-taviaudio", 50),
      Stream("application/x-qv-imagemap", 50),
      Stream("application/x-qv-tavievent", 50),
      Stream("text/plain", 50),
  };
  const std::string path = Generate("fileinfo-types.kv", clip);
  CKVFileInfo info;
  ASSERT_EQ(info.Load(path.c_str()), S_OK);
  EXPECT_EQ(info.GetRateType(), CKVFileInfo::kSingleRate);
  EXPECT_TRUE(info.HasAudio());
  EXPECT_TRUE(info.HasVideo());
  VideoSize size = {};
  info.GetVideoSize(size);
  // Width and height are the largest found separately: 320 comes from the 320x240 stream and 480
  // from the 64x480 one, so no single stream has this size.
  EXPECT_EQ(size.width, 320u);
  EXPECT_EQ(size.height, 480u);
  struct Expected {
    long type;
    const char* code;
    const char* name;
    long rate;
    std::uint16_t flavor;
  };
  // One row per stream in the order above: type, code, name, rate and flavor. A name falls back to
  // the code if the table has no entry, and to a fixed text if there is no code or the entry has
  // no name. A video rate is 1000 / 40 = 25, but 0 without type data.
  const Expected expected[] = {
      {2, "TV10", "TaviVideo 1.0", 25, 0},  // a frame each 40 ms
      {2, "TV99", "TV99", 25, 0},            // no table entry: the code itself
      {2, "", "TaviVideo K4", 0, 0},         // no type data
      {2, "TV20", "TaviVideo K4", 25, 0},    // an entry without a name
      {1, "tvau", "Voice 8 kbps", 22050, 1},
      {1, "zzzz", "zzzz", 22050, 7},
      {1, "tvau", "Voice and music 32 kbps", 16000, 2},
      {1, "", "unknown [version 3]", 0, 0},
      {2, "", "TaviVideo K4", 0, 0},         // "tavivideo" is looked for first
      {3, "", "", 0, 0},
      {4, "", "", 0, 0},
      {0, "", "", 0, 0},
  };
  ASSERT_EQ(info.GetStreamCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < info.GetStreamCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(info.GetStreamNumber(i), i);
    EXPECT_EQ(info.GetStreamType(i), expected[i].type);
    EXPECT_STREQ(info.GetStreamCodecCode(i), expected[i].code);
    EXPECT_STREQ(info.GetStreamCodecName(i), expected[i].name);
    EXPECT_EQ(info.GetStreamRate(i), expected[i].rate);
    EXPECT_EQ(info.GetStreamCodecFlavor(i), expected[i].flavor);
  }
  // The first audio stream is the main one, although three more follow it.
  EXPECT_EQ(info.GetMainAudioStream(), 4);
  EXPECT_DOUBLE_EQ(info.GetAudioStep(), 40.0);
  // An index out of range is answered, not trapped: numbers and rates give -1, names a null
  // pointer and flavors 0. A single-rate file has no audiences, so even index 0 gives null.
  EXPECT_EQ(info.GetStreamNumber(-1), -1);
  EXPECT_EQ(info.GetStreamRate(99), -1);
  EXPECT_EQ(info.GetStreamCodecName(99), nullptr);
  EXPECT_EQ(info.GetStreamCodecFlavor(-3), 0);
  EXPECT_EQ(info.GetAudience(0), nullptr);
  DeleteFileA(path.c_str());
}

TEST_F(FileInfo, TypeDataCutShortGivesZerosAndEmptyCodesInsteadOfReadingPastIt) {
  std::vector<std::uint8_t> video = Codec(kVideo, "TV10:320x240");
  // The code lies wholly within these 13 bytes and is still reported, while the size and the frame
  // rate become 0.
  video.resize(13);  // the code, but not the whole width
  std::vector<std::uint8_t> audio = Codec(kAudio, "tvau:1");
  // Whatever lies before the cut must survive, so the flavor stays 1 while the code is empty and
  // the rate 0.
  audio.resize(30);  // the flavor, but neither rate nor codes
  FileDescription clip;
  clip.duration = 1000;
  clip.streams = {Stream(kVideo, 100, video), Stream("audio/x-qv-taviaudio-raw", 100, audio)};
  const std::string path = Generate("fileinfo-short.kv", clip);
  CKVFileInfo info;
  ASSERT_EQ(info.Load(path.c_str()), S_OK);
  VideoSize size = {};
  info.GetVideoSize(size);
  EXPECT_EQ(size.width, 0u);
  EXPECT_STREQ(info.GetStreamCodecCode(0), "TV10");
  EXPECT_EQ(info.GetStreamRate(0), 0);
  EXPECT_STREQ(info.GetStreamCodecCode(1), "");
  EXPECT_EQ(info.GetStreamCodecFlavor(1), 1);
  EXPECT_EQ(info.GetStreamRate(1), 0);
  DeleteFileA(path.c_str());
}

// Three video streams, an audio stream and a logical stream's texts.
std::string MultiRateClip() {
  CKVLogicalStream logical;
  logical.SetStreamNumber(100);
  logical.SetMimeType("audio/x-qv-taviaudio");
  const auto text = [&](const char* name, const char* value) {
    // The length includes the terminating NUL, hence the + 1.
    EXPECT_EQ(logical.SetProperty(name, LogicalStreamProperty::kText, value, static_cast<std::uint32_t>(std::strlen(value) + 1)), S_OK);
  };
  // Entries are split at semicolons, trimmed of blanks and tabs, and dropped when empty. This text
  // yields just "28k Modem" and "DSL".
  text("Audiences", "  28k Modem ;; DSL\t;");
  text("audioMode", "Music");
  text("Video Quality", "Normal");
  // Both video texts are present so that the test can tell which wins: "Smoothest" from videoMode
  // is expected, not "Normal".
  text("videoMode", "Smoothest");
  logical.SetPropertyULONG32("Audio Format", 5);  // not a text: ignored
  FileDescription clip;
  clip.duration = 1000;
  clip.streams = {Stream(kVideo, 100), Stream(kVideo, 400), Stream(kVideo, 200), Stream(kAudio, 50)};
  // The logical stream goes in as an extra header, and it is what makes the file multi-rate.
  // Several ordinary streams alone do not, as the first test shows.
  clip.extraHeaders.push_back(Packed(logical));
  return Generate("fileinfo-multi.kv", clip);
}

TEST_F(FileInfo, MultiRateFilesGiveTheirTextsAndTrimmedAudiences) {
  const std::string path = MultiRateClip();
  CKVFileInfo info;
  ASSERT_EQ(info.Load(path.c_str()), S_OK);
  EXPECT_EQ(info.GetRateType(), CKVFileInfo::kMultiRate);
  ASSERT_EQ(info.GetAudienceCount(), 2);
  EXPECT_STREQ(info.GetAudience(0), "28k Modem");
  EXPECT_STREQ(info.GetAudience(1), "DSL");
  EXPECT_STREQ(info.GetAudioFormat().c_str(), "Music");
  EXPECT_STREQ(info.GetVideoQuality().c_str(), "Smoothest");
  // Stream 1 has the payload of 400 against 100 and 200, so the choice is by bit rate and not by
  // position.
  EXPECT_EQ(info.GetKeyframeStream(), 1);  // the highest bit rate
  DeleteFileA(path.c_str());
}

TEST_F(FileInfo, AnAllocationThatFailsAnywhereEndsLoadWithOutOfMemory) {
  const std::string path = MultiRateClip();
  CKVFileInfo info;
  ASSERT_EQ(info.Load(path.c_str()), S_OK);  // the codec table is built once, outside the count
  // Each round lets one more allocation succeed before one fails, so every allocation Load makes
  // gets its turn to fail. The loop ends with the first round in which none was refused, and that
  // Load must succeed in full.
  for (long allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    HRESULT result = S_OK;
    bool struck = false;
    {
      // The block keeps the failing allocator away from the assertions below, which may allocate
      // memory themselves.
      FailingAllocation failing(allowed);
      try {
        result = info.Load(path.c_str());
      } catch (const std::bad_alloc&) {
        // Load must turn a failed allocation into a result code. An exception that escapes becomes
        // a different code, so the assertion below fails.
        result = E_UNEXPECTED;
      }
      // Read before the block ends, while the failing allocator is still in place.
      struck = FailingAllocation::Struck();
    }
    if (!struck) {
      EXPECT_EQ(result, S_OK);
      EXPECT_EQ(info.GetAudienceCount(), 2);
      break;
    }
    ASSERT_EQ(result, E_OUTOFMEMORY);
  }
  DeleteFileA(path.c_str());
}

// What kvgen's file options and codec versions write is what the editor's
// file information reads: the clip texts, a multi-rate file's texts and
// audiences, and the audio codecs of both type-header versions.
TEST_F(FileInfo, KvgensFileOptionsAndBothAudioTypeVersionsAreRead) {
  FileDescription clip;
  clip.duration = 2000;
  std::string error;
  for (const char* option : {"--title=Harbour", "--author=Ines", "--audio-mode=Music", "--video-quality=Normal",
                             "--audiences= 28k Modem ;DSL"}) {
    ASSERT_TRUE(ParseFileOption(option, clip, error)) << option << ": " << error;
  }
  // The fields are MIME type, packet spacing in ms, payload, keyframe interval and codec. For
  // "sipr:2:4" the 2 comes back as the flavor, and the dump reports a version 4 header.
  for (const char* stream : {"video/x-qv-tavivideo,40,1400,25,tv9a:320x240", "audio/x-qv-taviaudio,100,600,1,sipr:2:4",
                             "audio/x-qv-taviaudio,100,600,1,cook:5"}) {
    clip.streams.emplace_back();
    ASSERT_TRUE(ParseStreamDescription(stream, clip.streams.back(), error)) << stream << ": " << error;
  }
  const std::string path = testsupport::FixturePath("kv_media_options.kv");
  ASSERT_EQ(GenerateMediaFile(path.c_str(), clip), S_OK);

  CKVFileInfo info;
  ASSERT_EQ(info.Load(path.c_str()), S_OK);
  EXPECT_EQ(info.GetRateType(), CKVFileInfo::kMultiRate);
  EXPECT_STREQ(info.GetAudioFormat().c_str(), "Music");
  EXPECT_STREQ(info.GetVideoQuality().c_str(), "Normal");
  ASSERT_EQ(info.GetAudienceCount(), 2);
  EXPECT_STREQ(info.GetAudience(0), "28k Modem");
  EXPECT_STREQ(info.GetStreamCodecCode(1), "sipr");
  EXPECT_EQ(info.GetStreamCodecFlavor(1), 2);
  EXPECT_EQ(info.GetStreamRate(1), 22050);
  EXPECT_STREQ(info.GetStreamCodecCode(2), "cook");

  std::string dump;
  ASSERT_EQ(DumpMediaFile(path.c_str(), false, dump, error), S_OK) << error;
  // The dump shows the audiences property as stored, with its leading blank, whereas GetAudience
  // returned the trimmed "28k Modem".
  for (const char* line : {"Text 1: Harbour", "Text 2: Ines", "Video size: 320x240", "Audio type header: version 4",
                           "Audio codec: sipr", "Property Audiences:  28k Modem ;DSL"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  }
  std::remove(path.c_str());
}

TEST_F(FileInfo, ASingleRateFileTakesTheFirstVideoStreamThatBeatsTheOnesBefore) {
  FileDescription clip;
  clip.duration = 1000;
  clip.streams = {Stream(kAudio, 50), Stream(kVideo, 0), Stream(kVideo, 100), Stream(kVideo, 400)};
  const std::string path = Generate("fileinfo-keyframes.kv", clip);
  CKVFileInfo info;
  ASSERT_EQ(info.Load(path.c_str()), S_OK);
  // In a single-rate file the search stops at the first video stream with a higher rate than those
  // before it. Stream 1 has no payload and is passed over, stream 2 is taken, and stream 3 is not
  // considered although its rate is higher still.
  EXPECT_EQ(info.GetKeyframeStream(), 2);
  DeleteFileA(path.c_str());

  clip.streams = {Stream(kAudio, 50)};
  const std::string audioOnly = Generate("fileinfo-audio.kv", clip);
  ASSERT_EQ(info.Load(audioOnly.c_str()), S_OK);
  // Without a video stream there is no keyframe stream, which is reported as -1.
  EXPECT_EQ(info.GetKeyframeStream(), -1);
  DeleteFileA(audioOnly.c_str());
}

TEST_F(FileInfo, ADataSectionBeyondSixteenMebibytesIsNoDamage) {
  FileDescription clip;
  clip.duration = 12500;
  // 12,500 packets of 1,400 bytes make 17,500,000 bytes of payload, just above the 16,777,216 of
  // 16 MiB.
  clip.streams = {{kVideo, 1, 1400, 25}};
  const std::string path = Generate("fileinfo-large.kv", clip);
  CKVFileInfo info;
  EXPECT_EQ(info.Load(path.c_str()), S_OK);
  EXPECT_EQ(info.GetStreamCount(), 1);
  DeleteFileA(path.c_str());
}

TEST_F(FileInfo, WithoutTheToolsDllOrAnAudioCodecLoadFails) {
  FileDescription clip;
  clip.duration = 1000;
  clip.streams = {Stream(kVideo, 100)};
  const std::string path = Generate("fileinfo-fail.kv", clip);
  const std::string empty = testsupport::FixturePath("fileinfo-none\\");
  CreateDirectoryA(empty.c_str(), nullptr);
  CKVFileInfo info;
  // Type 2 is the codec folder and type 3 the tools folder. The staged paths are restored in
  // between, so only one of them is missing at a time and each error has a single cause.
  GetDllAccessPath().SetPathForType(2, empty.c_str());
  EXPECT_EQ(info.Load(path.c_str()), KV_E_NO_CODEC_TABLE);
  UseStagedEditorDlls();
  GetDllAccessPath().SetPathForType(3, empty.c_str());
  EXPECT_EQ(info.Load(path.c_str()), KV_E_TOOLS_MISSING);
  UseStagedEditorDlls();
  EXPECT_EQ(info.Load(testsupport::FixturePath("fileinfo-missing.kv").c_str()) < 0, true);
  // The same object must load normally after three failures, so none of them may leave it
  // unusable.
  EXPECT_EQ(info.Load(path.c_str()), S_OK);
  RemoveDirectoryA(empty.c_str());
  DeleteFileA(path.c_str());
}

TEST_F(FileInfo, CodecNamesComeFromTheTableOrFallBackToTheCode) {
  CodecNameList list;
  ASSERT_EQ(list.Fill(), S_OK);
  CRefString name;
  EXPECT_EQ(GetCodecName(list, "tvau", 0, name), S_OK);
  EXPECT_STREQ(name.c_str(), "Music 64 kbps");
  EXPECT_EQ(GetCodecName(list, "TV30", 0, name), S_OK);
  EXPECT_STREQ(name.c_str(), "TaviVideo 3.0");
  // The flavor is part of the lookup. For an unknown one the call fails, but the name is still
  // filled with the code, so a caller has something to show.
  EXPECT_EQ(GetCodecName(list, "tvau", 9, name), E_FAIL);
  EXPECT_STREQ(name.c_str(), "tvau");
  std::uint32_t index = 0;
  ASSERT_EQ(list.Find("TV20", 1, &index), S_OK);
  // The entry exists and Find succeeds, but it carries no name, which is a different error from an
  // index past the end.
  EXPECT_EQ(list.GetName(index, name), 0x80040009);
  EXPECT_EQ(list.GetName(list.Count(), name), E_INVALIDARG);
}

}  // namespace
}  // namespace editor
