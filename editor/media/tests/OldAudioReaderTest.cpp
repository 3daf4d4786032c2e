/*
 * Builds small old-format audio files and event companions in memory, writes them to disk and
 * checks the packets, headers and seeks the reader makes of them. V3File, V4File and EventFile
 * pack the bytes; the fixture's Open stores the audio under path_ and opens it, and ReadAll drains
 * the reader for comparison. The companion is found by name, the audio path plus "e", so a test
 * writes it before calling Open. At 60000 bytes a minute one byte lasts one millisecond, which
 * makes block sizes and times the same numbers.
 */
#include "media/OldAudioReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MediaFileSupport.h"
#include "media/ContentDescription.h"
#include "media/TypeHeaders.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs a version 3 header and appends 240-byte blocks whose bytes hold the block number, so a
// payload tells which block it came from (the byte wraps after block 255). The length field is set
// last because the texts and tail must be in place before GetSize is asked.
Bytes V3File(std::uint32_t bytesPerMinute, std::uint32_t blocks, std::uint32_t granularity = 240, std::uint8_t flags = 3) {
  CTAHeaderV3 header;
  header.SetField(CTAHeaderV3::kSeekGranularity, granularity);
  header.SetField(CTAHeaderV3::kByteRate, bytesPerMinute);
  header.SetField(CTAHeaderV3::kDataLength, 240 * blocks);
  for (int i = 0; i < 4; ++i) header.SetText(i, std::string(1 + i, char('A' + i)));
  const std::uint8_t tail[6] = {flags, 'l', 'p', 'c', 'J', 0};
  header.SetTail(tail);
  header.SetField(CTAHeaderV3::kHeaderLength, header.GetSize() - 8);
  Bytes bytes(header.GetSize());
  header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  for (std::uint32_t i = 0; i < 240 * blocks; ++i) bytes.push_back(static_cast<std::uint8_t>(i / 240));
  return bytes;
}

Bytes V4File(std::uint16_t factor, std::uint8_t interleaved, std::uint16_t blockSize, std::uint32_t blocks) {
  CTAHeaderV4 header;
  header.SetField(CTAHeaderV4::kSeekGranularity, blockSize);
  header.SetField(CTAHeaderV4::kDataLength, blockSize * blocks);
  header.SetField(CTAHeaderV4::kByteRate, 60000);
  header.SetField(CTAHeaderV4::kInterleaveFactor, factor);
  header.SetField(CTAHeaderV4::kBlockSize, blockSize);
  header.SetField(CTAHeaderV4::kInterleaved, interleaved);
  header.SetField(CTAHeaderV4::kBlockLength, header.GetSize() - 16);
  header.SetField(CTAHeaderV4::kHeaderLength, header.GetSize() - 16);
  Bytes bytes(header.GetSize());
  header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  bytes.resize(bytes.size() + blockSize * blocks, 0x11);
  return bytes;
}

// Seven bytes of file header, the version high byte first, then for each event a ten-byte record
// head (time, zero, payload length) and the payload. The payload is copied from the literal "evt",
// four bytes with its terminator, so it must not be longer than 4.
Bytes EventFile(std::uint16_t version, const std::vector<std::uint32_t>& times, std::uint16_t payload = 3) {
  Bytes bytes = {'.', 't', 'a', 'e', 0, static_cast<std::uint8_t>(version >> 8), static_cast<std::uint8_t>(version)};
  for (std::uint32_t time : times) {
    Bytes record(10 + payload);
    ByteWriter writer(record.data());
    writer.U32(time);
    writer.U32(0);
    writer.U16(payload);
    writer.Bytes("evt", payload);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

struct Packet {
  PacketInfo info;
  std::uint32_t length;
};

// Reads until a null payload marks the end or limit is reached, which keeps an endless reader from
// hanging the test. The payload bytes are given back and not kept.
std::vector<Packet> ReadAll(CKVStreamReader& reader, std::size_t limit = 1000) {
  std::vector<Packet> packets;
  PacketInfo info;
  std::uint32_t length = 0;
  while (packets.size() < limit) {
    const std::uint8_t* payload = reader.GetNextPacket(info, length);
    if (payload == nullptr) break;
    packets.push_back({info, length});
    reader.ReleasePacket(payload);
  }
  return packets;
}

class OldAudioReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testsupport::FixturePath("kv_media_old.ta");
    // A companion left over from an aborted run would add an event stream to tests that expect
    // audio alone.
    std::remove((path_ + "e").c_str());
  }
  void TearDown() override {
    std::remove(path_.c_str());
    std::remove((path_ + "e").c_str());
  }
  std::unique_ptr<CKVStreamReader> Open(const Bytes& bytes) {
    WriteFileBytes(path_, bytes);
    return OpenMediaFile(path_.c_str());
  }
  std::string path_;
};

TEST_F(OldAudioReaderTest, AVersionThreeFileIsPresentedAsOneAudioStream) {
  auto reader = Open(V3File(60000, 30));
  ASSERT_NE(reader, nullptr);
  auto* old = dynamic_cast<CTAFileReader*>(reader.get());
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetBlockDuration(), 240u);  // 240 / 60000 x 60000 in floating point
  EXPECT_EQ(old->GetDuration(), 7200u);
  // ".KVF", "PROP", the audio "MDPR", "CONT", "DATA".
  ASSERT_EQ(reader->GetHeaderCount(), 5u);
  std::uint32_t size = 0;
  const std::uint8_t* mdprBytes = reader->GetStreamHeader(0, size);
  CKVMediaProperties mdpr;
  ASSERT_EQ(mdpr.Unpack(mdprBytes, size), S_OK);
  EXPECT_EQ(mdpr.Get(CKVMediaProperties::kMaxBitRate), 8000u);
  EXPECT_EQ(mdpr.Get(CKVMediaProperties::kAvgPacketSize), 240u);
  EXPECT_EQ(mdpr.GetMimeTypeBytes(), "audio/x-qv-taviaudio");
  EXPECT_TRUE(reader->IsAudioStream(0));
  CKVContentDescription content;
  const std::uint8_t* contentBytes = reader->GetHeader(3, size);
  ASSERT_EQ(ReadU32At(contentBytes), FourCC("CONT"));
  content.Unpack(contentBytes, size);
  EXPECT_EQ(content.GetText(0), "A");
  EXPECT_EQ(content.GetText(3), "DDDD");
  EXPECT_EQ(reader->GetPropertiesFlags(), 3);

  const std::vector<Packet> packets = ReadAll(*reader);
  ASSERT_EQ(packets.size(), 30u);
  for (std::size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(packets[i].info.timestamp, 240u * i);
    EXPECT_EQ(packets[i].info.sequence, i);
    EXPECT_EQ(packets[i].length, 240u);
    // The high byte is the block's place in its group of twelve, and the first of a group is a
    // keyframe: block 12 has kKeyframe alone, block 13 has 0x100.
    EXPECT_EQ(packets[i].info.flags, ((i % 12) << 8) | (i % 12 == 0 ? kKeyframe : 0));
  }
}

// With interleaving, the blocks of a group share its start time: factor 4 gives four packets at 0
// and the fifth at 4 x 100 = 400. Without it each block has its own time, but the place in the
// group still goes into the high byte of the flags, as factor 2 shows.
TEST_F(OldAudioReaderTest, VersionFourTimesFollowTheInterleaving) {
  struct Case {
    std::uint16_t factor;
    std::uint8_t interleaved;
    std::vector<std::uint32_t> times;
    std::vector<std::uint16_t> flags;
  };
  // 100-byte blocks at 1 byte per ms: 100 ms each.
  const std::vector<Case> cases = {
      {1, 0, {0, 100, 200, 300, 400}, {2, 2, 2, 2, 2}},
      {4, 1, {0, 0, 0, 0, 400}, {2, 0x100, 0x200, 0x300, 2}},
      {2, 0, {0, 100, 200, 300, 400}, {2, 0x100, 2, 0x100, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor * 10 + c.interleaved);
    auto reader = Open(V4File(c.factor, c.interleaved, 100, 5));
    ASSERT_NE(reader, nullptr);
    const std::vector<Packet> packets = ReadAll(*reader);
    ASSERT_EQ(packets.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(packets[i].info.timestamp, c.times[i]) << i;
      EXPECT_EQ(packets[i].info.flags, c.flags[i]) << i;
    }
  }
}

TEST_F(OldAudioReaderTest, CompanionEventsMergeInTimeAndComeFirstOnATie) {
  // Events without payload are events too.
  for (const std::uint16_t payload : {3, 0}) {
    SCOPED_TRACE(payload);
    WriteFileBytes(path_ + "e", EventFile(2, {240, 500}, payload));
    auto reader = Open(V3File(60000, 4));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetStreamCount(), 2);
    const std::vector<Packet> packets = ReadAll(*reader);
    // Stream 0 is the audio, stream 1 the events. Both have a packet at 240 and the event goes
    // first; the event at 500 falls between the blocks at 480 and 720.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> order;
    for (const Packet& p : packets) order.emplace_back(p.info.streamNumber, p.info.timestamp);
    const std::vector<std::pair<std::uint16_t, std::uint32_t>> expected = {
        {0, 0}, {1, 240}, {0, 240}, {0, 480}, {1, 500}, {0, 720}};
    EXPECT_EQ(order, expected);
    ASSERT_EQ(packets.size(), expected.size());
    EXPECT_EQ(packets[1].info.flags, 1);
    EXPECT_EQ(packets[1].length, payload);
    EXPECT_EQ(packets[4].info.sequence, 1);
  }

  // A companion of an unknown version makes the whole file unreadable.
  WriteFileBytes(path_ + "e", EventFile(3, {240}));
  EXPECT_EQ(Open(V3File(60000, 4)), nullptr);
}

TEST_F(OldAudioReaderTest, SeeksAlignDownToTheUnit) {
  WriteFileBytes(path_ + "e", EventFile(1, {100, 1000, 2000}));
  auto reader = Open(V3File(60000, 30, 480));
  ASSERT_NE(reader, nullptr);
  struct Case {
    std::uint32_t time;
    std::uint32_t actual;
  };
  // A file without blocks is just the header, so its size is where the data starts. A time past
  // the end is held to the last whole 480 unit in 7200 less that size; a header of 1 to 480 bytes
  // gives 14 units, 6720.
  const std::size_t dataStart = V3File(60000, 0).size();
  const std::uint32_t limit = static_cast<std::uint32_t>((7200 - dataStart) / 480 * 480);
  // One reader serves the cases in turn, so it seeks backwards too. 1000 holds two whole units of
  // 480, hence 960.
  for (const Case& c : {Case{1000, 960}, Case{479, 0}, Case{480, 480}, Case{100000, limit}}) {
    SCOPED_TRACE(c.time);
    std::uint32_t actual = 0;
    ASSERT_EQ(reader->Seek(c.time, actual), S_OK);
    EXPECT_EQ(actual, c.actual);
    PacketInfo info;
    std::uint32_t length = 0;
    const std::uint8_t* payload = reader->GetNextPacket(info, length);
    ASSERT_NE(payload, nullptr);
    // Events before the position are passed over; the audio resumes there.
    if (info.streamNumber == 1) {
      EXPECT_GE(info.timestamp, c.actual);
    } else {
      EXPECT_EQ(info.timestamp, c.actual);
      EXPECT_EQ(payload[0], c.actual / 240);
    }
    reader->ReleasePacket(payload);
  }
}

TEST_F(OldAudioReaderTest, HeadersThatCannotBeTimedOrAlignedAreRefused) {
  EXPECT_EQ(Open(V3File(0, 4)), nullptr);  // no byte rate
  Bytes version = V3File(60000, 4);
  version[5] = 7;
  EXPECT_EQ(Open(version), nullptr);
  Bytes checks = V4File(1, 0, 100, 2);
  checks[17] = 5;  // the u16 that must be 4
  WriteFileBytes(path_, checks);
  // Open shows a refusal only as null, so the reader is driven directly to see which error Init
  // returns.
  CTAFileReader reader(std::make_unique<CBufferedFile>(path_.c_str(), 0x8000, 0));
  EXPECT_EQ(reader.Init(), KV_E_OLD_AUDIO_LAYOUT);
  Bytes cut = V3File(60000, 4);
  cut.resize(20);
  EXPECT_EQ(Open(cut), nullptr);

  // Without a seek granularity the file plays but does not seek.
  auto unaligned = Open(V3File(60000, 4, 0));
  ASSERT_NE(unaligned, nullptr);
  std::uint32_t actual = 0;
  // The refused seek must leave the read position alone, as all four blocks are still read below.
  EXPECT_EQ(unaligned->Seek(500, actual), E_FAIL);
  EXPECT_EQ(ReadAll(*unaligned).size(), 4u);
}

// Damaged old-audio files and companions (fixed seed, bounded) open or are
// refused, and read to their end, without a crash or a runaway read.
TEST_F(OldAudioReaderTest, DamagedFilesAndCompanionsNeverCrash) {
  const Bytes audio = V4File(4, 1, 100, 20);
  const Bytes events = EventFile(2, {100, 700, 1500});
  std::mt19937 random(7);
  // Parity picks the file and the remainder by 3 the damage (cut, flipped bits, bytes of 0xFF), so
  // the six combinations get 50 rounds each.
  for (int i = 0; i < 300; ++i) {
    Bytes a = audio;
    Bytes e = events;
    Bytes& target = i % 2 == 0 ? a : e;
    if (i % 3 == 0) {
      target.resize(random() % target.size());
    } else {
      for (int flips = 1 + random() % 6; flips > 0; --flips) {
        // Damage stays in the first 120 bytes, near the headers; the companion has only 7 + 3 x 13
        // = 46 bytes and is hit anywhere.
        const std::size_t at = random() % std::min<std::size_t>(target.size(), 120);
        target[at] = i % 3 == 1 ? static_cast<std::uint8_t>(target[at] ^ (1 << (random() % 8))) : 0xFF;
      }
    }
    WriteFileBytes(path_ + "e", e);
    SCOPED_TRACE(i);
    if (auto reader = Open(a)) {
      // More packets than bytes in both files would mean the reader repeats itself. The limit is
      // far above that sum, so a runaway fails here instead of being cut short unnoticed.
      EXPECT_LE(ReadAll(*reader, 100000).size(), a.size() + e.size());
      std::uint32_t actual = 0;
      reader->Seek(900, actual);
      ReadAll(*reader, 100000);
    }
  }
}

}  // namespace
}  // namespace editor
