/*
 * Drives a media file writer from its first headers to the finished index and checks what it keeps
 * in memory and on disk. Stream headers go in through AddHeader, which updates the file and
 * properties headers; WriteHeaders comes next, then WritePacket, and FinishFile closes the file
 * off. The tests watch the running totals, the keyframe index and which input is refused. Packets
 * name their stream by number, so that stream's header must have been added before.
 */
#include "media/StreamReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaFileSupport.h"
#include "media/ChunkFactory.h"
#include "media/HeaderChunks.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A writer on a temporary file, removed afterwards.
class StreamObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testsupport::FixturePath("kv_media_stream.kv");
    writer_ = CKVFileWriter::Create(path_.c_str());
    ASSERT_NE(writer_, nullptr);
  }
  void TearDown() override {
    // The writer has the file open, and Windows would refuse to remove it until it is closed.
    writer_.reset();
    std::remove(path_.c_str());
  }

  // Unpacks a header into a separate object, so it must be fetched again after AddHeader to see
  // new values. On a missing header it records a failure and returns a default chunk, since ASSERT
  // cannot be used in a function that returns a value.
  template <class Chunk>
  std::unique_ptr<Chunk> Header(std::uint32_t index) {
    std::uint32_t size = 0;
    const std::uint8_t* bytes = writer_->GetHeader(index, size);
    auto chunk = std::make_unique<Chunk>();
    EXPECT_NE(bytes, nullptr);
    if (bytes != nullptr) chunk->Unpack(bytes, size);
    return chunk;
  }

  std::string path_;
  std::unique_ptr<CKVFileWriter> writer_;
};

TEST_F(StreamObjectTest, StartsWithTheSynthesizedThreeHeaders) {
  EXPECT_EQ(writer_->GetHeaderCount(), 3u);
  std::uint32_t size = 0;
  const std::uint8_t* bytes = writer_->GetHeader(0, size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(size, 18u);
  EXPECT_EQ(ReadU32At(bytes), FourCC(".KVF"));
  EXPECT_EQ(Header<CKVFileHeader>(0)->GetHeaderCount(), 3u);
  EXPECT_EQ(ReadU32At(writer_->GetHeader(2, size)), FourCC("DATA"));
  EXPECT_EQ(writer_->GetHeader(3, size), nullptr);
  EXPECT_EQ(writer_->GetStatus(), KV_E_GENERIC);
}

TEST_F(StreamObjectTest, StreamHeadersAccumulateIntoTheProperties) {
  // Bit rates add up over the streams (300000 + 64000 = 364000, 250000 + 64000 = 314000), while
  // preroll and duration take the larger value, 3000 and 9000. The data header stays last, moving
  // from index 2 to 4.
  const Bytes first = PackedMdpr(0, "video/x-qv-tavivideo", 300000, 250000, 2000, 9000);
  const Bytes second = PackedMdpr(1, "audio/x-qv-taviaudio-encrypted", 64000, 64000, 3000, 8000);
  ASSERT_EQ(writer_->AddHeader(static_cast<std::uint32_t>(first.size()), first.data()), S_OK);
  ASSERT_EQ(writer_->AddHeader(static_cast<std::uint32_t>(second.size()), second.data()), S_OK);
  EXPECT_EQ(writer_->GetHeaderCount(), 5u);
  std::uint32_t size = 0;
  EXPECT_EQ(ReadU32At(writer_->GetHeader(4, size)), FourCC("DATA"));
  EXPECT_EQ(Header<CKVFileHeader>(0)->GetHeaderCount(), 5u);
  auto props = Header<CKVProperties>(1);
  EXPECT_EQ(props->GetMaxBitRate(), 364000u);
  EXPECT_EQ(props->GetAvgBitRate(), 314000u);
  EXPECT_EQ(props->GetMaxPacketSize(), 200u);
  EXPECT_EQ(props->GetPreroll(), 3000u);
  EXPECT_EQ(props->GetDuration(), 9000u);
  EXPECT_EQ(props->GetStreamCount(), 2);
  EXPECT_TRUE(writer_->IsAudioStream(1));
  EXPECT_EQ(writer_->GetAudioByteRate(), 8000u);  // no type header: the maximum rate / 8

  // A second properties header only gives its flags.
  CKVProperties extra;
  extra.SetFlags(0x5);
  // A value that must be ignored: the maximum stays at 364000 below.
  extra.SetMaxBitRate(1);
  Bytes bytes(50);
  extra.Pack(bytes.data(), 50);
  ASSERT_EQ(writer_->AddHeader(50, bytes.data()), S_OK);
  props = Header<CKVProperties>(1);
  EXPECT_EQ(props->GetFlags(), 0x5);
  EXPECT_EQ(props->GetMaxBitRate(), 364000u);
  EXPECT_EQ(writer_->GetHeaderCount(), 5u);

  const std::uint8_t unknown[12] = {'X', 'Y', 'Z', 'W', 0, 0, 0, 12};
  EXPECT_EQ(writer_->AddHeader(12, unknown), KV_E_GENERIC);
  EXPECT_EQ(writer_->AddHeader(0, unknown), KV_E_GENERIC);
  // A stream header whose blocks run past its size makes no stream.
  EXPECT_EQ(writer_->AddHeader(static_cast<std::uint32_t>(first.size() - 1), first.data()), KV_E_GENERIC);
  EXPECT_EQ(writer_->GetStreamCount(), 2);
}

// The match is on the whole type and on case, so neither the "audio/" prefix nor a longer name is
// enough. The stream is numbered 7 though it is the only one, which shows that the query takes a
// stream number and not an index.
TEST_F(StreamObjectTest, OnlyTheExactSpecialMimeTypesMarkStreams) {
  struct Case {
    const char* mime;
    bool audio;
  };
  for (const Case& c : {Case{"audio/x-qv-taviaudio", true}, Case{"audio/x-qv-taviaudio-encrypted", true},
                        Case{"audio/x-qv-taviaudiox", false}, Case{"audio/", false}, Case{"AUDIO/X-QV-TAVIAUDIO", false}}) {
    SCOPED_TRACE(c.mime);
    auto writer = CKVFileWriter::Create(path_.c_str());
    const Bytes header = PackedMdpr(7, c.mime, 8000, 8000);
    ASSERT_EQ(writer->AddHeader(static_cast<std::uint32_t>(header.size()), header.data()), S_OK);
    EXPECT_EQ(writer->IsAudioStream(7), c.audio);
  }
}

TEST_F(StreamObjectTest, AFileWithoutPacketsGetsTheDefaultRates) {
  const Bytes header = PackedMdpr(0, "video/x-qv-tavivideo", 0, 0);
  writer_->AddHeader(static_cast<std::uint32_t>(header.size()), header.data());
  ASSERT_EQ(writer_->WriteHeaders(), S_OK);
  ASSERT_EQ(writer_->FinishFile(true), S_OK);
  writer_.reset();
  const Bytes file = ReadFileBytes(path_);
  CKVProperties props;
  // The properties header, 50 bytes, follows the 18 bytes of the file header.
  ASSERT_EQ(props.Unpack(file.data() + 18, 50), S_OK);
  EXPECT_EQ(props.GetMaxBitRate(), 5000u);
  EXPECT_EQ(props.GetAvgBitRate(), 5000u);
  EXPECT_EQ(props.GetPacketCount(), 0u);
  EXPECT_EQ(props.GetAvgPacketSize(), 0u);
  // The one index chunk is last and empty.
  const std::uint8_t* index = file.data() + props.GetIndexOffset();
  EXPECT_EQ(ReadU32At(index), FourCC("INDX"));
  EXPECT_EQ(ReadU32At(index + 4), 20u);
  EXPECT_EQ(ReadU32At(index + 16), 0u);
}

// An index record costs 14 bytes and a packet here brings 1400, so each packet pays for just one
// record. The first keyframe is indexed with no payload before it. The second record needs more
// than 14 x 1 x 100 = 1400 bytes before it, so packet 1 is passed over and packet 2, with 2800, is
// the earliest that can have it. The index therefore ends a little short of 300.
TEST_F(StreamObjectTest, TheIndexStaysUnderOnePercentOfThePayload) {
  const Bytes header = PackedMdpr(0, "video/x-qv-tavivideo", 400000, 300000);
  writer_->AddHeader(static_cast<std::uint32_t>(header.size()), header.data());
  ASSERT_EQ(writer_->WriteHeaders(), S_OK);
  const Bytes payload(1400, 0x5A);
  for (std::uint32_t i = 0; i < 300; ++i) {
    PacketInfo info;
    info.timestamp = i * 40;
    info.flags = kKeyframe;
    ASSERT_EQ(writer_->WritePacket(info, payload.data(), 1400), S_OK);
  }
  const IndexList& index = *writer_->GetIndex(0);
  ASSERT_FALSE(index.empty());
  EXPECT_EQ(index.front().timestamp, 0u);
  EXPECT_EQ(index.front().packet, 0u);
  // Each record was added while 14 x records x 100 stayed below the payload before it.
  for (std::size_t i = 1; i < index.size(); ++i) {
    EXPECT_LT(14.0 * i * 100, 1400.0 * index[i].packet) << i;
  }
  EXPECT_GT(index.size(), 250u);
  EXPECT_LT(index.size(), 300u);

  // Payloads whose 16-bit length would wrap are refused and nothing is written.
  const std::uint32_t before = writer_->TellOutput();
  PacketInfo info;
  // One byte over the limit is refused before any output, and the limit itself is still accepted.
  const Bytes big(kMaxPayload + 1);
  EXPECT_EQ(writer_->WritePacket(info, big.data(), kMaxPayload + 1), E_INVALIDARG);
  EXPECT_EQ(writer_->TellOutput(), before);
  EXPECT_EQ(writer_->WritePacket(info, big.data(), kMaxPayload), S_OK);
}

TEST_F(StreamObjectTest, EqualKeyframeTimesIndexTheFirstAndEndOfStreamStopsAStream) {
  const Bytes header = PackedMdpr(0, "video/x-qv-tavivideo", 400000, 300000);
  writer_->AddHeader(static_cast<std::uint32_t>(header.size()), header.data());
  ASSERT_EQ(writer_->WriteHeaders(), S_OK);
  const Bytes payload(100000 / 100, 1);
  PacketInfo info;
  info.flags = kKeyframe;
  // Enough payload first that the index has room for the next record.
  for (int i = 0; i < 5; ++i) writer_->WritePacket(info, payload.data(), 1000);
  info.timestamp = 500;
  const std::uint32_t firstOffset = writer_->TellOutput();
  writer_->WritePacket(info, payload.data(), 1000);
  // Same time as the packet before, so no third record. The size limit is not the reason: 14 x 2 x
  // 100 = 2800 is well below the 6000 bytes already written. The record kept must point at the
  // first of the two packets.
  writer_->WritePacket(info, payload.data(), 1000);
  const IndexList& index = *writer_->GetIndex(0);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[1].offset, firstOffset);

  info.flags = kEndOfStream;
  info.timestamp = 700;
  EXPECT_EQ(writer_->WritePacket(info, nullptr, 0), S_OK);
  const std::uint32_t bytes = writer_->GetStreamByteCount(0);
  info.flags = 0;
  info.timestamp = 800;
  // A packet after the end of its stream is dropped quietly: the call succeeds but the byte count
  // stays. A stream number without a header is an error instead.
  EXPECT_EQ(writer_->WritePacket(info, payload.data(), 1000), S_OK);
  EXPECT_EQ(writer_->GetStreamByteCount(0), bytes);
  info.streamNumber = 9;
  EXPECT_EQ(writer_->WritePacket(info, payload.data(), 10), KV_E_NULL_READ);
}

TEST_F(StreamObjectTest, TheFileVersionOnlyRises) {
  // Asking for the current version again succeeds; only a lower one fails.
  EXPECT_EQ(writer_->RaiseFileVersion(3), S_OK);
  EXPECT_EQ(writer_->RaiseFileVersion(2), E_FAIL);
  EXPECT_EQ(writer_->RaiseFileVersion(3), S_OK);
}

}  // namespace
}  // namespace editor
