#include "media/FileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MediaFileSupport.h"
#include "media/ContentDescription.h"
#include "media/HeaderChunks.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
  std::uint32_t id;
  Bytes bytes;
};

// The header chunks of a written file, in order, and what follows them.
std::vector<Chunk> SplitHeaders(const Bytes& file, Bytes& rest) {
  std::vector<Chunk> chunks;
  std::size_t at = 0;
  while (at + 10 <= file.size()) {
    const std::uint32_t id = ReadU32At(file.data() + at);
    const std::uint32_t size = id == FourCC("DATA") ? 18 : ReadU32At(file.data() + at + 4);
    chunks.push_back({id, Bytes(file.begin() + at, file.begin() + at + size)});
    at += size;
    if (id == FourCC("DATA")) break;
  }
  rest.assign(file.begin() + at, file.end());
  return chunks;
}

Bytes Join(const std::vector<Chunk>& chunks, const Bytes& rest) {
  Bytes file;
  for (const Chunk& chunk : chunks) file.insert(file.end(), chunk.bytes.begin(), chunk.bytes.end());
  file.insert(file.end(), rest.begin(), rest.end());
  return file;
}

void SetU32(Bytes& bytes, std::size_t at, std::uint32_t value) { ByteWriter(bytes.data() + at).U32(value); }

class FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testsupport::FixturePath("kv_media_reader.kv");
    ASSERT_EQ(GenerateMediaFile(path_.c_str(), SmallClip()), S_OK);
    file_ = ReadFileBytes(path_);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Init's result on a file of these bytes.
  HRESULT InitResult(const Bytes& bytes) {
    WriteFileBytes(path_, bytes);
    CKVFileReader reader(std::make_unique<CBufferedFile>(path_.c_str(), 0x8000, 0));
    return reader.Init();
  }

  // The first packet of each stream after a seek to `time`.
  std::map<std::uint16_t, PacketInfo> FirstAfterSeek(CKVStreamReader& reader, std::uint32_t time) {
    std::uint32_t actual = 0;
    EXPECT_EQ(reader.Seek(time, actual), S_OK);
    EXPECT_EQ(actual, time);
    std::map<std::uint16_t, PacketInfo> first;
    PacketInfo info;
    std::uint32_t length = 0;
    while (first.size() < 2) {
      const std::uint8_t* payload = reader.GetNextPacket(info, length);
      if (payload == nullptr) break;
      first.emplace(info.streamNumber, info);
      reader.ReleasePacket(payload);
    }
    return first;
  }

  std::string path_;
  Bytes file_;
};

TEST_F(FileReaderTest, ReadsEveryPacketWithSequencesPerStream) {
  std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path_.c_str());
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->GetHeaderCount(), 5u);
  EXPECT_EQ(reader->GetStreamCount(), 2);
  std::map<std::uint16_t, std::uint16_t> sequences;
  std::map<std::uint16_t, std::uint32_t> lastTime;
  PacketInfo info;
  std::uint32_t length = 0;
  int packets = 0;
  while (const std::uint8_t* payload = reader->GetNextPacket(info, length)) {
    EXPECT_EQ(info.sequence, sequences[info.streamNumber]++);
    EXPECT_EQ(length, info.streamNumber == 0 ? 300u : 120u);
    EXPECT_EQ(payload[0], static_cast<std::uint8_t>(info.streamNumber * 31 + info.sequence));
    if (info.sequence > 0) {
      EXPECT_GT(info.timestamp, lastTime[info.streamNumber]);
    }
    lastTime[info.streamNumber] = info.timestamp;
    reader->ReleasePacket(payload);
    ++packets;
  }
  EXPECT_EQ(packets, 100 + 40);
  EXPECT_EQ(sequences[0], 100);
  EXPECT_EQ(reader->File().CachedBlocks(), 1u) << "every packet was given back";
}

TEST_F(FileReaderTest, SeeksEveryStreamToAKeyframeAtOrBeforeTheTime) {
  Bytes noIndex = file_;
  SetU32(noIndex, 18 + 38, 0);  // the properties header's index offset
  for (const bool indexed : {true, false}) {
    SCOPED_TRACE(indexed);
    if (!indexed) WriteFileBytes(path_, noIndex);
    std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path_.c_str());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(static_cast<CKVFileReader*>(reader.get())->HasIndex(), indexed);
    struct Case {
      std::uint32_t time;
      std::uint32_t video;
      std::uint32_t audio;
    };
    // Video keyframes every 400 ms, audio packets (all keyframes) every 100 ms.
    for (const Case& c : {Case{1000, 800, 1000}, Case{1399, 1200, 1300}, Case{0, 0, 0}, Case{3999, 3600, 3900}, Case{850, 800, 800}}) {
      SCOPED_TRACE(c.time);
      auto first = FirstAfterSeek(*reader, c.time);
      ASSERT_EQ(first.size(), 2u);
      EXPECT_EQ(first[0].timestamp, c.video);
      EXPECT_NE(first[0].flags & kKeyframe, 0);
      EXPECT_EQ(first[1].timestamp, c.audio);
    }
  }
}

TEST_F(FileReaderTest, ASeekPastTheLastPacketResumesAtTheLastKeyframes) {
  std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path_.c_str());
  ASSERT_NE(reader, nullptr);
  auto first = FirstAfterSeek(*reader, 100000);
  EXPECT_EQ(first[0].timestamp, 3600u);
  EXPECT_EQ(first[1].timestamp, 3900u);
  EXPECT_FALSE(static_cast<CKVFileReader*>(reader.get())->IsSeekPending());
}

TEST_F(FileReaderTest, ASeekBeyondTheEndOfACutFileStaysPending) {
  // Cut in the data: the index is gone and the packet count promises more.
  WriteFileBytes(path_, Bytes(file_.begin(), file_.begin() + file_.size() / 2));
  std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path_.c_str());
  ASSERT_NE(reader, nullptr);
  auto* fileReader = static_cast<CKVFileReader*>(reader.get());
  EXPECT_FALSE(fileReader->HasIndex() && !reader->GetIndex(0)->empty());
  std::uint32_t actual = 0;
  EXPECT_EQ(reader->Seek(3000, actual), S_OK);
  EXPECT_EQ(actual, 3000u);
  EXPECT_TRUE(fileReader->IsSeekPending());
  PacketInfo info;
  std::uint32_t length = 0;
  EXPECT_EQ(reader->GetNextPacket(info, length), nullptr);
  EXPECT_EQ(reader->GetStatus(), KV_S_END_OF_DATA);
  // A later seek to a time the file holds clears it.
  auto first = FirstAfterSeek(*reader, 500);
  EXPECT_EQ(first[0].timestamp, 400u);
  EXPECT_EQ(first[1].timestamp, 500u);
  EXPECT_FALSE(fileReader->IsSeekPending());
}

TEST_F(FileReaderTest, TheHeaderWalkRefusesMisplacedDuplicateAndCutHeaders) {
  Bytes rest;
  const std::vector<Chunk> chunks = SplitHeaders(file_, rest);
  ASSERT_EQ(chunks.size(), 5u);
  EXPECT_EQ(InitResult(file_), S_OK);

  std::vector<Chunk> mdprFirst = chunks;
  std::swap(mdprFirst[1], mdprFirst[2]);
  EXPECT_EQ(InitResult(Join(mdprFirst, rest)), KV_E_NULL_READ);

  CKVContentDescription content;
  content.SetText1("t", -1);
  Bytes contentBytes(content.GetSize());
  content.Pack(contentBytes.data(), content.GetSize());
  std::vector<Chunk> twoContents = chunks;
  twoContents.insert(twoContents.begin() + 4, {FourCC("CONT"), contentBytes});
  twoContents.insert(twoContents.begin() + 4, {FourCC("CONT"), contentBytes});
  SetU32(twoContents[0].bytes, 14, 7);
  EXPECT_EQ(InitResult(Join(twoContents, rest)), KV_E_GENERIC);

  std::vector<Chunk> twoProps = chunks;
  twoProps.insert(twoProps.begin() + 2, chunks[1]);
  SetU32(twoProps[0].bytes, 14, 6);
  EXPECT_EQ(InitResult(Join(twoProps, rest)), KV_E_GENERIC);

  std::vector<Chunk> badVersion = chunks;
  badVersion[1].bytes[9] = 1;
  EXPECT_EQ(InitResult(Join(badVersion, rest)), KV_E_VERSION);

  for (std::size_t cut : {4u, 17u, 30u, 100u, 18u + 50u + 74u + 74u + 17u}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(InitResult(Bytes(file_.begin(), file_.begin() + cut)), KV_E_GENERIC);
  }
}

TEST_F(FileReaderTest, OpeningSniffsTheFirstFourBytes) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool opens;
  };
  Bytes kvs = file_;
  kvs[3] = 'S';
  const std::vector<Case> cases = {
      {"media format", file_, true},
      {"encrypted media format", kvs, true},
      {"other magic", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, false},
      {"too short", Bytes{'.', 'K', 'V'}, false},
      {"empty", Bytes{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(path_, c.bytes);
    EXPECT_EQ(OpenMediaFile(path_.c_str()) != nullptr, c.opens);
    // The file was closed either way.
    EXPECT_EQ(std::remove(path_.c_str()), 0);
  }
  EXPECT_EQ(OpenMediaFile(testsupport::FixturePath("kv_media_missing.kv").c_str()), nullptr);
  // A device opens but is no file to read: refused before a byte is read.
  EXPECT_EQ(OpenMediaFile("NUL"), nullptr);
  EXPECT_EQ(OpenMediaFile(nullptr), nullptr);
}

TEST_F(FileReaderTest, TheIndexChainAndItsRecordsAreRead) {
  std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path_.c_str());
  ASSERT_NE(reader, nullptr);
  const IndexList& video = *reader->GetIndex(0);
  const IndexList& audio = *reader->GetIndex(1);
  ASSERT_EQ(video.size(), 10u);
  for (std::size_t i = 0; i < video.size(); ++i) {
    EXPECT_EQ(video[i].timestamp, 400u * i);
    EXPECT_EQ(ReadU32At(file_.data() + video[i].offset + 6), video[i].timestamp);
  }
  EXPECT_FALSE(audio.empty());

  // A record count larger than the file can hold is damage.
  Bytes damaged = file_;
  CKVProperties props;
  props.Unpack(file_.data() + 18, 50);
  SetU32(damaged, props.GetIndexOffset() + 10, 0x7FFFFFFF);
  EXPECT_EQ(InitResult(damaged), KV_E_GENERIC);
}

TEST_F(FileReaderTest, AnIndexOfManyRunsIsReadWholeAndADamagedRecordAnywhereIsRefused) {
  // A keyframe every millisecond, payloads large enough for each to be
  // indexed: more records than one read or one run of the list holds.
  FileDescription description;
  description.duration = 4400;
  description.streams.push_back({"video/x-qv-tavivideo", 1, 1500, 1});
  ASSERT_EQ(GenerateMediaFile(path_.c_str(), description), S_OK);
  const Bytes file = ReadFileBytes(path_);
  std::size_t records = 0;
  {
    std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path_.c_str());
    ASSERT_NE(reader, nullptr);
    const IndexList& index = *reader->GetIndex(0);
    records = index.size();
    ASSERT_GT(records, 4096u);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < records; ++i) {
      ASSERT_EQ(ReadU32At(file.data() + index[i].offset + 6), index[i].timestamp) << i;
      ASSERT_TRUE(i == 0 || index[i].timestamp > previous) << i;
      previous = index[i].timestamp;
    }
  }

  CKVProperties props;
  props.Unpack(file.data() + 18, 50);
  const std::size_t firstRecord = props.GetIndexOffset() + 20;
  for (std::size_t record : {std::size_t(0), std::size_t(1023), std::size_t(4096), records - 1}) {
    SCOPED_TRACE(record);
    Bytes damaged = file;
    damaged[firstRecord + record * CKVIndexHeader::kRecordSize + 1] = 1;  // the record's version
    EXPECT_EQ(InitResult(damaged), KV_E_VERSION);
  }
}

// Two streams of many runs each, their records interleaved in the file: they
// are checked together in order of offset, across the ends of their runs.
TEST_F(FileReaderTest, TwoStreamsOfManyRunsAreCheckedTogetherAcrossTheirRuns) {
  FileDescription description;
  description.duration = 6000;
  description.streams.push_back({"video/x-qv-tavivideo", 1, 1500, 1});
  description.streams.push_back({"audio/x-qv-taviaudio", 1, 600, 1});
  ASSERT_EQ(GenerateMediaFile(path_.c_str(), description), S_OK);
  const Bytes file = ReadFileBytes(path_);
  EXPECT_EQ(InitResult(file), S_OK);

  CKVProperties props;
  props.Unpack(file.data() + 18, 50);
  const std::size_t secondIndex = ReadU32At(file.data() + props.GetIndexOffset() + 16);
  const std::uint32_t secondRecords = ReadU32At(file.data() + secondIndex + 10);
  ASSERT_GT(secondRecords, 2048u);
  // A record of the second stream numbering the packet after its own: the
  // first stream's next record then numbers no later packet.
  for (std::uint32_t record : {1023u, 1024u, 2047u, 2048u, secondRecords - 2}) {
    SCOPED_TRACE(record);
    Bytes damaged = file;
    const std::size_t packet = secondIndex + 20 + record * CKVIndexHeader::kRecordSize + 10;
    SetU32(damaged, packet, ReadU32At(damaged.data() + packet) + 1);
    EXPECT_EQ(InitResult(damaged), KV_E_GENERIC);
  }
}

// A file of two streams whose index holds the first stream's records only
// (its chunk links to none): those records alone keep the packets' spacing,
// checked as a lone stream's are.
TEST_F(FileReaderTest, TheRecordsOfTheOnlyIndexedStreamOfTwoAreChecked) {
  ASSERT_EQ(GenerateMediaFile(path_.c_str(), TwoIndexedStreams()), S_OK);
  Bytes file = ReadFileBytes(path_);
  CKVProperties props;
  props.Unpack(file.data() + 18, 50);
  SetU32(file, props.GetIndexOffset() + 16, 0);  // the next chunk's offset
  const std::uint32_t records = ReadU32At(file.data() + props.GetIndexOffset() + 10);
  ASSERT_GT(records, 1024u);
  EXPECT_EQ(InitResult(file), S_OK);
  // A record numbering the packet of the record after it.
  for (std::uint32_t record : {0u, 1023u, records - 2}) {
    SCOPED_TRACE(record);
    Bytes damaged = file;
    const std::size_t packet = props.GetIndexOffset() + 20 + record * CKVIndexHeader::kRecordSize + 10;
    SetU32(damaged, packet, ReadU32At(file.data() + packet + CKVIndexHeader::kRecordSize));
    EXPECT_EQ(InitResult(damaged), KV_E_GENERIC);
  }
}

// Records of two streams that name each other's packets, offsets and
// numbers agreeing: the packet at a record's offset is of another stream, and
// reading stops there (a cut at that keyframe found no packets of its own).
TEST_F(FileReaderTest, ARecordNamingAnotherStreamsPacketStopsTheReadingThere) {
  ASSERT_EQ(GenerateMediaFile(path_.c_str(), TwoIndexedStreams()), S_OK);
  const Bytes file = ReadFileBytes(path_);
  for (std::uint32_t record : {0u, 1023u, 2999u}) {
    SCOPED_TRACE(record);
    WriteFileBytes(path_, CrossedRecords(file, record, true));
    std::unique_ptr<CKVStreamReader> reader = OpenMediaFile(path_.c_str());
    ASSERT_NE(reader, nullptr);
    PacketInfo info;
    std::uint32_t length = 0;
    std::uint32_t read = 0;
    while (const std::uint8_t* payload = reader->GetNextPacket(info, length)) {
      reader->ReleasePacket(payload);
      ++read;
    }
    EXPECT_EQ(read, 2 * record);
    EXPECT_TRUE(FAILED(reader->GetStatus()));
  }
}

// Damage that would change what the reader hands out is refused, when the file
// is opened or when the damaged part is reached, never read as if sound.
TEST_F(FileReaderTest, ADamagedIndexOrPacketIsRefused) {
  CKVProperties props;
  props.Unpack(file_.data() + 18, 50);
  const std::size_t index = props.GetIndexOffset();
  const std::size_t secondIndex = ReadU32At(file_.data() + index + 16);
  ASSERT_GT(secondIndex, index);
  const std::size_t firstRecord = index + 20;
  // The packets' offsets, from the data header on.
  std::vector<std::size_t> packets;
  Bytes rest;
  SplitHeaders(file_, rest);
  for (std::size_t at = file_.size() - rest.size(); at < index; at += ReadU16At(file_.data() + at + 2)) packets.push_back(at);
  ASSERT_EQ(packets.size(), 140u);

  const std::size_t secondRecord = secondIndex + 20;
  const auto swapFirstTwo = [&](Bytes& b) {
    std::swap_ranges(b.begin() + firstRecord + 14, b.begin() + firstRecord + 28, b.begin() + firstRecord + 28);
  };
  struct Case {
    const char* damage;
    std::function<void(Bytes&)> apply;
    bool sound = false;
  };
  const std::vector<Case> cases = {
      {"none", [](Bytes&) {}, true},
      // Records out of file order are still sound: they are checked in order of offset.
      {"two video records swapped", swapFirstTwo, true},
      {"two video records swapped, one numbering a later packet",
       [&](Bytes& b) {
         swapFirstTwo(b);
         SetU32(b, firstRecord + 14 + 10, ReadU32At(b.data() + firstRecord + 14 + 10) + 1);
       }},
      // Each stream's records are sound by themselves; together two name one packet.
      {"audio record on the first video record's packet",
       [&](Bytes& b) { std::copy_n(file_.begin() + firstRecord + 2, 12, b.begin() + secondRecord + 2); }},
      {"index chain back to its first chunk", [&](Bytes& b) { SetU32(b, index + 16, static_cast<std::uint32_t>(index)); }},
      {"index chain into the first chunk's records",
       [&](Bytes& b) { SetU32(b, index + 16, static_cast<std::uint32_t>(firstRecord + 14)); }},
      {"record numbering a later packet", [&](Bytes& b) { SetU32(b, firstRecord + 14 + 10, ReadU32At(b.data() + firstRecord + 14 + 10) + 1); }},
      {"record numbering an earlier packet", [&](Bytes& b) { SetU32(b, firstRecord + 28 + 10, ReadU32At(b.data() + firstRecord + 28 + 10) - 1); }},
      {"record pointing inside a packet", [&](Bytes& b) { SetU32(b, firstRecord + 14 + 6, ReadU32At(b.data() + firstRecord + 14 + 6) + 12); }},
      {"last packet running into the index", [&](Bytes& b) { ByteWriter(b.data() + packets.back() + 2).U16(ReadU16At(b.data() + packets.back() + 2) + 20); }},
      {"index chunk of a stream the file lacks", [&](Bytes& b) { ByteWriter(b.data() + index + 14).U16(7); }},
      {"no records in a chunk sized for ten", [&](Bytes& b) { SetU32(b, index + 10, 0); }},
      {"packet of a stream without a header", [&](Bytes& b) { ByteWriter(b.data() + packets[5] + 4).U16(9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Bytes damaged = file_;
    c.apply(damaged);
    const bool sound = c.sound;
    EXPECT_EQ(std::string(c.damage) == "none", damaged == file_);
    WriteFileBytes(path_, damaged);
    CKVFileReader reader(std::make_unique<CBufferedFile>(path_.c_str(), 0x8000, 0));
    HRESULT result = reader.Init();
    std::size_t read = 0;
    if (result == S_OK) {
      // A seek first, so that the index is used as well as read.
      std::uint32_t actual = 0;
      result = reader.Seek(2500, actual);
      PacketInfo info;
      std::uint32_t length = 0;
      if (result == S_OK) result = reader.Seek(0, actual);
      while (result == S_OK) {
        const std::uint8_t* payload = reader.GetNextPacket(info, length);
        if (payload == nullptr) break;
        reader.ReleasePacket(payload);
        ++read;
      }
      if (result == S_OK) result = reader.GetStatus();
    }
    if (sound) {
      EXPECT_EQ(result, S_OK);
      EXPECT_EQ(read, 140u);
    } else {
      EXPECT_TRUE(FAILED(result)) << std::hex << result << " after " << std::dec << read << " packets";
    }
  }
}

}  // namespace
}  // namespace editor
