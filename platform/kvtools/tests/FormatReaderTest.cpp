/*
 * Checks the reader object of the tools DLL through two of its interfaces: one gives headers, the
 * audio step and packets, the other the properties header and Close. Each test generates a clip,
 * opens it and compares the answers with the values the clip was made from or with what Summarize
 * finds through the project's own reader. For the damaged cases the clip's bytes are patched or
 * cut short before Open. The fixture needs the DLL loaded before it creates the object, and the
 * object released before the DLL is unloaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ToolsFixture.h"
#include "core/dll/ModuleFunction.h"
#include "media/ByteFields.h"

namespace kvtools {
namespace {

class FormatReaderTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    auto create = ModuleFunction<KSOCreateObjectProc>(tools_, "KSOCreateKVFF2Reader");
    ASSERT_NE(create, nullptr);
    IUnknown* object = nullptr;
    ASSERT_EQ(create(&object), S_OK);
    ASSERT_EQ(object->QueryInterface(IID_IKVFF2Reader, reinterpret_cast<void**>(&reader_)), S_OK);
    ASSERT_EQ(object->QueryInterface(IID_IKVFF2File, reinterpret_cast<void**>(&file_)), S_OK);
    // Each QueryInterface took a reference of its own, so dropping the creating one leaves the
    // object alive through reader_ and file_.
    object->Release();
  }
  void TearDown() override {
    // Either pointer can still be null here, as gtest calls TearDown even after a failed assertion
    // in SetUp. Both go before the base class unloads the DLL that holds their code.
    if (file_) file_->Release();
    if (reader_) reader_->Release();
    ToolsTest::TearDown();
  }

  // The open file's audio step: its stream, the step, one edit point per step.
  void ExpectAudioStep(std::uint16_t expectedStream, double expectedStep) {
    std::uint16_t stream = 0;
    double step = 0;
    std::uint32_t count = 0;
    ASSERT_EQ(reader_->GetAudioStep(&stream, &step, &count), S_OK);
    EXPECT_EQ(stream, expectedStream);
    EXPECT_EQ(step, expectedStep);
    EXPECT_EQ(count, 1u);
  }

  IKVFF2Reader* reader_ = nullptr;
  IKVFF2File* file_ = nullptr;
};

TEST_F(FormatReaderTest, StreamHeadersPropertiesAndAudioStepOfAKvgenFile) {
  const std::string path = testsupport::FixturePath("kvtools_reader.kv");
  MakeClip(path, 4000);
  ASSERT_EQ(reader_->Open(path.c_str()), S_OK);
  std::uint32_t value = 0;
  ASSERT_EQ(reader_->GetRateType(&value), S_OK);
  EXPECT_EQ(value, 1u);
  ASSERT_EQ(reader_->GetPairCount(&value), S_OK);
  EXPECT_EQ(value, 0u);
  ASSERT_EQ(reader_->GetStreamCount(&value), S_OK);
  ASSERT_EQ(value, 2u);
  KVStreamHeader header{};
  ASSERT_EQ(reader_->GetStreamHeader(1, &header), S_OK);
  ASSERT_NE(header.properties, nullptr);
  EXPECT_STREQ(header.properties->mimeType, "audio/x-qv-taviaudio");
  EXPECT_EQ(header.streamNumber, 1);
  EXPECT_EQ(header.flags, 0u);
  // A 600-byte packet every 100 ms makes 600 * 8000 / 100 = 48000 bits per second, with 2000
  // allowed either way.
  EXPECT_NEAR(header.bitRate, 600u * 8000 / 100, 2000);
  // Streams count from 0, so with two of them 2 is the first number out of range.
  EXPECT_EQ(reader_->GetStreamHeader(2, &header), E_INVALIDARG);
  ExpectAudioStep(1, 100.0);

  // The index offset at +38 is the one the project's reader finds.
  const std::uint8_t* props = nullptr;
  std::uint32_t size = 0;
  ASSERT_EQ(file_->GetPropertiesHeader(&props, &size), S_OK);
  // The offset's four bytes end at 38 + 4 = 42, so a shorter header could not be read at +38.
  ASSERT_GE(size, 42u);
  EXPECT_EQ(editor::ReadU32At(props), editor::FourCC("PROP"));
  EXPECT_EQ(editor::ReadU32At(props + 38), Summarize(path).indexOffset);
  EXPECT_NE(editor::ReadU32At(props + 38), 0u);
  EXPECT_EQ(file_->Close(), S_OK);
  EXPECT_EQ(file_->GetPropertiesHeader(&props, &size), KV_E_NOT_OPEN);
}

TEST_F(FormatReaderTest, PacketsFitTheReportedMaximumAndEndWithTheEndCode) {
  const std::string path = testsupport::FixturePath("kvtools_packets.kv");
  MakeClip(path, 3000);
  ASSERT_EQ(reader_->Open(path.c_str()), S_OK);
  ASSERT_EQ(reader_->SeekStream(0, 0), S_OK);
  std::uint32_t largest = 0;
  ASSERT_EQ(reader_->GetMaxPacketSize(&largest), S_OK);
  ASSERT_GE(largest, 1400u);
  std::vector<std::uint8_t> buffer(largest);
  std::uint32_t length = 0, time = 0, packets = 0, lastVideo = 0;
  std::uint16_t stream = 0;
  HRESULT result = S_OK;
  // Any result but S_OK ends the loop, so the check after it is what tells the real end from a
  // read error.
  while ((result = reader_->ReadPacket(buffer.data(), largest, &length, &stream, &time)) == S_OK) {
    ++packets;
    if (stream == 0) lastVideo = time;
  }
  EXPECT_EQ(result, KV_E_END_OF_PACKETS);
  EXPECT_EQ(packets, Summarize(path).packets);
  // Video packets come every 40 ms from 0; the last one before 3000 is at 74 * 40 = 2960.
  EXPECT_EQ(lastVideo, 2960u);

  // A buffer smaller than the packet is refused, and reading goes on after it.
  ASSERT_EQ(reader_->SeekStream(0, 0), S_OK);
  EXPECT_EQ(reader_->ReadPacket(buffer.data(), 100, &length, &stream, &time), KV_E_BUFFER_TOO_SMALL);
  // The refusal still reports the length needed, here the 1400 bytes of a video packet.
  EXPECT_EQ(length, 1400u);
  EXPECT_EQ(reader_->ReadPacket(buffer.data(), largest, &length, &stream, &time), S_OK);
  // The refused video packet is passed over, not offered again: the next read gives the audio
  // packet.
  EXPECT_EQ(stream, 1);
}

// The audio step is read off the first packets without the index; packets
// are handed out only once the index is read and checked whole.
TEST_F(FormatReaderTest, TheAudioStepNeedsNoIndexButPacketsNeedASoundOne) {
  const std::string path = testsupport::FixturePath("kvtools_step.kv");
  MakeClip(path, 3000);
  std::vector<std::uint8_t> bytes = Bytes(path);
  const std::uint32_t index = Summarize(path).indexOffset;
  ASSERT_EQ(editor::ReadU32At(bytes.data() + index), editor::FourCC("INDX"));
  bytes[index + 20 + 14 + 6] = 0x7F;  // the second record's packet offset, far past the data
  WriteText(path, std::string(bytes.begin(), bytes.end()));
  // The bad record does not stop Open; it shows only at the first call that needs the index.
  ASSERT_EQ(reader_->Open(path.c_str()), S_OK);
  ExpectAudioStep(1, 100.0);
  std::uint8_t buffer[2000];
  std::uint16_t stream = 0;
  std::uint32_t length = 0, time = 0;
  EXPECT_EQ(reader_->ReadPacket(buffer, sizeof buffer, &length, &stream, &time), KV_E_DAMAGED);
  EXPECT_EQ(reader_->SeekStream(0, 0), KV_E_DAMAGED);
}

TEST_F(FormatReaderTest, MissingAndDamagedFilesFailWithoutOpening) {
  EXPECT_EQ(reader_->Open(testsupport::FixturePath("kvtools_missing.kv").c_str()), KV_E_NOT_FOUND);
  const std::string path = testsupport::FixturePath("kvtools_damaged.kv");
  MakeClip(path, 2000);
  std::vector<std::uint8_t> bytes = Bytes(path);
  bytes.resize(40);  // inside the properties header
  WriteText(path, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(reader_->Open(path.c_str()), KV_E_DAMAGED);
  std::uint32_t count = 0;
  // The failed Open leaves nothing half open: later calls answer as if no file had been given.
  EXPECT_EQ(reader_->GetStreamCount(&count), KV_E_NOT_OPEN);
}

}  // namespace
}  // namespace kvtools
