/*
 * Tests the chunk classes of the file format, from packing and unpacking to the factory and the
 * text dumps, and then the property records of a logical stream. Samples makes a filled chunk of
 * each kind, and tests of common rules loop over it, telling the kinds apart by the start of their
 * names. Packed gives the bytes that the tests compare, cut short or damage on purpose.
 * GuardedBytes holds input that must not be read past its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuardedBytes.h"
#include "TestBuffer.h"
#include "core/com/InterfacePtr.h"
#include "media/ChunkFactory.h"
#include "media/ContentDescription.h"
#include "media/HeaderChunks.h"
#include "media/LogicalStream.h"
#include "media/MediaProperties.h"
#include "media/PropertyListObject.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives Pack exactly the size that GetSize promises, so a chunk that needs more shows up as a
// failure. Packing can change the chunk: media properties store their size, and a logical stream
// is left without type-specific data.
Bytes Packed(CKVChunk& chunk) {
  Bytes bytes(chunk.GetSize());
  EXPECT_EQ(chunk.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  return bytes;
}

// Serves twice: as the source of the .ta3 sample and as the type-specific data of the typed media
// properties.
Bytes V3Header() {
  CTAHeaderV3 header;
  header.SetField(CTAHeaderV3::kSeekGranularity, 240);
  header.SetField(CTAHeaderV3::kByteRate, 60000);
  header.SetText(0, "Title");
  header.SetText(2, "Copyright");
  const std::uint8_t tail[6] = {1, 4, 'l', 'p', 'c', 'J'};
  header.SetTail(tail);
  return Packed(header);
}

std::unique_ptr<CKVMediaProperties> SampleMdpr() {
  auto mdpr = std::make_unique<CKVMediaProperties>();
  mdpr->SetStreamNumber(3);
  // Gives the numbers 1000, 2000 and so on up to 7000, so that a field read from the wrong place
  // shows in the dump and in the cut test.
  for (int i = 0; i < CKVMediaProperties::kNumberCount; ++i) mdpr->Set(CKVMediaProperties::Number(i), 1000u * (i + 1));
  mdpr->SetStreamName("Video Stream");
  mdpr->SetMimeType("video/x-qv-rv");
  const Bytes data = {1, 2, 3, 4, 5};
  mdpr->SetTypeSpecificData(data.data(), 5);
  return mdpr;
}

// Every chunk kind, filled with distinct values.
struct Sample {
  const char* name;
  std::function<std::unique_ptr<CKVChunk>()> make;
  // Result of unpacking from fewer bytes than the chunk holds.
  HRESULT cutResult;
};

std::vector<Sample> Samples() {
  // The kinds fall into two groups by their cut result: five header chunks refuse a short buffer
  // with E_OUTOFMEMORY, while the rest accept it and keep what fits.
  return {
      {".KVF", [] {
         auto c = std::make_unique<CKVFileHeader>();
         c->SetFileVersion(1);
         c->SetHeaderCount(5);
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, E_OUTOFMEMORY},
      {"PROP", [] {
         auto c = std::make_unique<CKVProperties>();
         // The values differ so that reading two fields in the wrong order changes the repacked
         // bytes.
         c->SetMaxBitRate(1);
         c->SetAvgBitRate(2);
         c->SetMaxPacketSize(3);
         c->SetAvgPacketSize(4);
         c->SetPacketCount(5);
         c->SetDuration(6);
         c->SetPreroll(7);
         c->SetIndexOffset(8);
         c->SetDataOffset(9);
         c->SetStreamCount(10);
         c->SetFlags(11);
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, E_OUTOFMEMORY},
      {"DATA", [] {
         auto c = std::make_unique<CKVDataHeader>();
         c->SetPacketCount(77);
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, E_OUTOFMEMORY},
      {"INDX", [] {
         auto c = std::make_unique<CKVIndexHeader>();
         c->SetRecordCount(12);
         c->SetStreamNumber(2);
         c->SetNextIndexOffset(0x12345678);
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, E_OUTOFMEMORY},
      {"CONT", [] {
         auto c = std::make_unique<CKVContentDescription>();
         // A length of -1 has the text measured up to its terminating zero. The third text is left
         // unset, so an empty one sits between two filled ones.
         c->SetText1("Title", -1);
         c->SetText2("Author", -1);
         c->SetText4("Comment", -1);
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, S_OK},
      {"MDPR", [] { return std::unique_ptr<CKVChunk>(SampleMdpr()); }, S_OK},
      {"MDPR typed", [] {
         auto c = std::make_unique<CKVTypedMediaProperties>();
         c->SetMimeType(kAudioMimeType);
         const Bytes header = V3Header();
         c->SetTypeSpecificData(header.data(), static_cast<std::uint32_t>(header.size()));
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, S_OK},
      {"MDPR logical", [] {
         auto c = std::make_unique<CKVLogicalStream>();
         c->SetMimeType("audio/x-qv-taviaudio");
         c->SetPhysicalStreams({0, 1}, {100, 200});
         c->SetRules({0, 1, 1});
         c->SetPropertyULONG32("audioMode", 3);
         // The 4 counts the terminating zero after "a,b", which is stored as part of the value.
         c->SetProperty("Audiences", LogicalStreamProperty::kText, "a,b", 4);
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, S_OK},
      {".ta3", [] {
         auto c = std::unique_ptr<CKVChunk>(new CTAHeaderV3());
         // Filled by Unpack instead of setters, so this sample depends on reading as well as on
         // writing.
         const Bytes bytes = V3Header();
         c->Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
         return c;
       }, S_OK},
      {".ta4", [] {
         auto c = std::make_unique<CTAHeaderV4>();
         c->SetField(CTAHeaderV4::kByteRate, 120000);
         c->SetField(CTAHeaderV4::kInterleaveFactor, 6);
         c->SetField(CTAHeaderV4::kBlockSize, 186);
         c->SetField(CTAHeaderV4::kFlags, 7);
         // Version 4 takes its codes as five bytes, a 4 and then four letters, while the version 5
         // sample below passes the four letters alone.
         const std::uint8_t second[5] = {4, 'g', 'e', 'n', 'r'};
         const std::uint8_t codec[5] = {4, 's', 'i', 'p', 'r'};
         c->SetCodes(second, codec);
         c->SetText(0, "one");
         c->SetText(1, "two");
         c->SetText(2, "three");
         c->SetText(3, "four");
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, S_OK},
      {".ta5", [] {
         auto c = std::make_unique<CTAHeaderV5>();
         c->SetField(CTAHeaderV5::kByteRate, 9000);
         c->SetField(CTAHeaderV5::kTableFactor, 2);
         c->SetField(CTAHeaderV5::kTableDividend, 6);
         c->SetField(CTAHeaderV5::kTableDivisor, 3);
         c->SetField(CTAHeaderV5::kTableFlag, 1);
         c->SetTable({1, 2, 3, 4});
         c->SetTrailingData({9, 8, 7});
         const std::uint8_t second[4] = {'g', 'e', 'n', 'r'};
         const std::uint8_t codec[4] = {'c', 'o', 'o', 'k'};
         c->SetCodes(second, codec);
         return std::unique_ptr<CKVChunk>(std::move(c));
       }, S_OK},
  };
}

TEST(Chunks, EveryKindPacksUnpacksAndRepacksToTheSameBytes) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    std::unique_ptr<CKVChunk> chunk = sample.make();
    const Bytes bytes = Packed(*chunk);
    // Bytes 4 to 7 hold the object size in the chunks proper; the .ta type headers have no such
    // field there.
    if (std::string(sample.name).rfind(".ta", 0) != 0) {
      EXPECT_EQ(ReadU32At(bytes.data() + 4), chunk->GetSize()) << "the object size covers the whole chunk";
    }
    // Making a sample gives an object of the right class, and ResetAll then empties it, so equal
    // bytes must come from Unpack and not from values already there.
    std::unique_ptr<CKVChunk> copy = sample.make();
    copy->ResetAll();
    const GuardedBytes guarded(bytes);
    ASSERT_EQ(copy->Unpack(guarded.data(), guarded.size()), S_OK);
    EXPECT_EQ(Packed(*copy), bytes);
    EXPECT_EQ(copy->GetObjectId(), chunk->GetObjectId());
  }
}

// A chunk unpacked from a buffer cut at any point never reads past the cut;
// what lay beyond it keeps its reset value.
TEST(Chunks, UnpackingACutBufferNeverReadsPastTheCut) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    std::unique_ptr<CKVChunk> original = sample.make();
    const Bytes bytes = Packed(*original);
    // Stops one byte before the full length, which the round trip above covers.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      SCOPED_TRACE(cut);
      std::unique_ptr<CKVChunk> chunk = sample.make();
      const GuardedBytes guarded(bytes, cut);
      const HRESULT result = chunk->Unpack(guarded.data(), guarded.size());
      // A strict kind goes on to the check below even at 0 bytes, as it must refuse an empty
      // buffer too.
      if (cut == 0 && sample.cutResult == S_OK) continue;  // nothing to read: nothing changes
      ASSERT_EQ(result, sample.cutResult);
      // Whatever was read, the chunk packs again within its own size.
      if (SUCCEEDED(result)) {
        EXPECT_LE(Packed(*chunk).size(), bytes.size());
      }
    }
  }
}

TEST(Chunks, AMediaPropertiesChunkCutShortKeepsWhatFitsAndEmptiesTheRest) {
  const auto mdpr = SampleMdpr();
  const Bytes bytes = Packed(*mdpr);
  // The name starts at 41: 10 bytes of id, size and version, 2 of stream number, 28 of numbers and
  // 1 for the name's length. Its 12 characters end at 53, and a length byte with 13 characters of
  // MIME type ends at 67.
  const std::size_t nameEnd = 41 + 12, mimeEnd = nameEnd + 1 + 13;
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    CKVMediaProperties chunk;
    const GuardedBytes guarded(bytes, cut);
    ASSERT_EQ(chunk.Unpack(guarded.data(), guarded.size()), S_OK);
    // The stream number fills bytes 10 and 11, so it is whole from a cut of 12 on.
    EXPECT_EQ(chunk.GetStreamNumber(), cut >= 12 ? 3 : 0);
    for (int i = 0; i < CKVMediaProperties::kNumberCount; ++i) {
      // Number i ends at 16 + 4 * i. A cut of 18 therefore gives the first one as 1000 and the
      // second as 0, since half a number is not used.
      EXPECT_EQ(chunk.Get(CKVMediaProperties::Number(i)), cut >= 16u + 4 * i ? 1000u * (i + 1) : 0u);
    }
    EXPECT_EQ(chunk.GetStreamName(), cut >= nameEnd ? "Video Stream" : "");
    EXPECT_EQ(chunk.GetMimeTypeBytes(), cut >= mimeEnd ? "video/x-qv-rv" : "");
    // The data comes last, so each cut here loses part of it, and partial data is dropped whole: a
    // cut of 75 holds 4 of the 5 bytes and still gives none.
    EXPECT_TRUE(chunk.GetTypeSpecificData().empty());
  }
  CKVMediaProperties chunk;
  // Null with a size is an error, unlike null with size 0, which the content description accepts
  // below.
  EXPECT_EQ(chunk.Unpack(nullptr, 100), E_INVALIDARG);
}

TEST(Chunks, PackRefusesNullAndShortBuffers) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    std::unique_ptr<CKVChunk> chunk = sample.make();
    Bytes bytes(chunk->GetSize());
    EXPECT_EQ(chunk->Pack(nullptr, chunk->GetSize()), E_INVALIDARG);
    // One byte short is enough to be refused, with a result that depends on the family of the
    // chunk.
    const HRESULT shortResult = chunk->Pack(bytes.data(), chunk->GetSize() - 1);
    const std::string name = sample.name;
    if (name.rfind("MDPR", 0) == 0) {
      EXPECT_EQ(shortResult, E_FAIL);
    } else if (name.rfind(".ta", 0) == 0) {
      EXPECT_EQ(shortResult, E_INVALIDARG);
    } else {
      EXPECT_EQ(shortResult, E_OUTOFMEMORY);
    }
  }
  // MDPR stores its size before it checks the buffer.
  CKVMediaProperties mdpr;
  mdpr.SetMimeType("x");
  mdpr.SetStreamName("abc");
  Bytes bytes(10);
  EXPECT_EQ(mdpr.Pack(bytes.data(), 10), E_FAIL);
  // 46 bytes of fixed fields, 1 for "x" and 3 for "abc" make 50, although nothing fitted into the
  // 10 bytes given.
  EXPECT_EQ(mdpr.GetObjectSize(), 50u);
}

TEST(Chunks, OtherVersionsCarryTheHeaderAlone) {
  for (const Sample& sample : Samples()) {
    const std::string name = sample.name;
    // The type headers are left out, as their bytes do not begin with the common id, size and
    // version.
    if (name.rfind(".ta", 0) == 0) continue;
    SCOPED_TRACE(name);
    std::unique_ptr<CKVChunk> chunk = sample.make();
    chunk->SetObjectVersion(1);
    // The 16 spare bytes and the 0xEE filling show where packing stopped.
    Bytes bytes(chunk->GetSize() + 16, 0xEE);
    ASSERT_EQ(chunk->Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
    const bool fileHeader = name == ".KVF";
    // Byte 10 is the first after the version. Still 0xEE there means that the header alone was
    // written, as for the kinds other than the file header.
    EXPECT_EQ(bytes[10] == 0xEE, !fileHeader) << "the file header's version 1 carries both values";
    EXPECT_EQ(ReadU16At(bytes.data() + 8), 1);
  }
}

TEST(Chunks, FactoryPicksTheClassByIdAndMimeType) {
  struct Case {
    const char* mimeType;
    const char* expected;
  };
  // The logical- prefix decides first, letter case does not matter, and a type must match to its
  // end: one more letter makes the third audio type plain.
  const Case cases[] = {
      {"logical-audio/x-qv-taviaudio", "logical"},
      {"AUDIO/X-QV-TAVIAUDIO-ENCRYPTED", "typed"},
      {"audio/x-qv-multirate-taviaudio", "typed"},
      {"audio/x-qv-taviaudiox", "plain"},
      {"video/x-qv-rv", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mimeType);
    CKVMediaProperties mdpr;
    mdpr.SetMimeType(c.mimeType);
    const Bytes bytes = Packed(mdpr);
    // The caller owns what the factory returns, so it goes into a unique_ptr at once.
    std::unique_ptr<CKVChunk> chunk(CreateChunkFromBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    ASSERT_NE(chunk, nullptr);
    const char* kind = dynamic_cast<CKVLogicalStream*>(chunk.get())          ? "logical"
                       : dynamic_cast<CKVTypedMediaProperties*>(chunk.get()) ? "typed"
                                                                            : "plain";
    EXPECT_STREQ(kind, c.expected);
  }
  for (const Sample& sample : Samples()) {
    std::unique_ptr<CKVChunk> chunk = sample.make();
    const Bytes bytes = Packed(*chunk);
    std::unique_ptr<CKVChunk> made(CreateChunkFromBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    const bool typeHeader = std::string(sample.name).rfind(".ta", 0) == 0;
    // The factory does not make type headers from their bytes and answers null for them.
    EXPECT_EQ(made != nullptr, !typeHeader) << sample.name;
    if (made) {
      EXPECT_EQ(Packed(*made), bytes) << sample.name;
      // Id, size and version take 10 bytes, so with 9 there is no whole header to choose a class
      // by.
      EXPECT_EQ(CreateChunkFromBuffer(bytes.data(), 9), nullptr) << "fewer than 10 bytes";
    }
  }
  // The size field says 18, just as long as the array, so it is the id that gets this refused.
  const std::uint8_t kvs[18] = {'.', 'K', 'V', 'S', 0, 0, 0, 18};
  EXPECT_EQ(CreateChunkFromBuffer(kvs, sizeof kvs), nullptr);
}

TEST(Chunks, ContentDescriptionTextsThatRunPastTheBufferStayEmpty) {
  CKVContentDescription chunk;
  chunk.SetText1("first", -1);
  chunk.SetText2("second", -1);
  chunk.SetText3("third", -1);
  chunk.SetText4(nullptr, 5);
  // 18 is the 10-byte header and four 2-byte lengths. The null fourth text adds nothing in spite
  // of the length 5 given with it.
  EXPECT_EQ(chunk.GetSize(), 18u + 5 + 6 + 5);
  Bytes bytes = Packed(chunk);
  // The first length is at 10 and its text at 12 to 16, so byte 17 is the high byte of the second
  // length. That turns 6 into 0x7F06, or 32518.
  bytes[17] = 0x7F;  // second length runs past the end
  CKVContentDescription read;
  ASSERT_EQ(read.Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  EXPECT_EQ(read.GetText(0), "first");
  // The third and fourth texts are empty too, since their places follow from the length that was
  // damaged.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(read.GetText(i), "");
  // Null or empty input keeps the texts as they were.
  EXPECT_EQ(read.Unpack(nullptr, 0), S_OK);
  EXPECT_EQ(read.GetText(0), "first");
  // The length is cut to 16 bits, so 0x10003 counts as 3.
  chunk.SetText1("abcdef", 0x10003);
  EXPECT_EQ(chunk.GetText(0), "abc");
}

TEST(Chunks, DumpsTheMediaPropertiesLineByLine) {
  auto mdpr = SampleMdpr();
  // Packing stores the object size, which the dump prints: 46 fixed bytes, 12 of name, 13 of MIME
  // type and 5 of data make 76.
  Packed(*mdpr);
  EXPECT_STREQ(mdpr->Dump().c_str(),
               "Object ID:\tKV_MEDIA_PROPERTIES_OBJECT (MDPR)\r\nObject version: 0\r\nObject size: 76\r\n"
               "Stream number: 3\r\nMaximum bit rate: 1000\r\nAverage bit rate: 2000\r\n"
               "Maximum packet size: 3000\r\nAverage packet size: 4000\r\nStart time: 5000\r\n"
               "Preroll: 6000\r\nDuration: 7000\r\nStream name: Video Stream\r\nMIME type: video/x-qv-rv\r\n"
               "Type specific data size: 5\r\n");
  CKVLogicalStream logical;
  logical.SetMimeType("x");
  logical.SetPhysicalStreams({4, 5}, {100, 2000});
  const std::string dump = logical.Dump().c_str();
  // SetMimeType puts logical- in front of a type that lacks it; one that begins with it is kept,
  // as the next test shows.
  EXPECT_NE(dump.find("MIME type: logical-x\r\n"), std::string::npos);
  // The size 24 is the 12 bytes of an empty record and 6 for each of the two streams.
  EXPECT_NE(dump.find("Logical Stream Data\r\nObject size: 24\r\nObject version: 0\r\nPhysical stream count: 2\r\n"
                      "Physical stream numbers and offsets:\r\n\r\nStream number 4 starting at 100\r\n"
                      "Stream number 5 starting at 2000\r\n"),
            std::string::npos);
  EXPECT_STREQ(CKVFileHeader().Dump().c_str(), "");
}

TEST(LogicalStream, PropertiesAreReplacedInPlaceAndReadBackByType) {
  CKVLogicalStream stream;
  EXPECT_EQ(stream.SetMimeType("logical-audio"), S_OK);
  EXPECT_EQ(stream.GetMimeTypeBytes(), "logical-audio");
  stream.SetPropertyULONG32("First", 1);
  stream.SetProperty("Second", LogicalStreamProperty::kText, "hi", 3);
  // Setting a name again replaces the value and keeps its place, so the count stays at 2 and First
  // is still at 0.
  stream.SetPropertyULONG32("First", 0x01020304);
  ASSERT_EQ(stream.GetPropertyCount(), 2);
  EXPECT_EQ(stream.GetPropertyAt(0)->name, "First");
  // Numbers are stored with the high byte first.
  EXPECT_EQ(stream.GetPropertyAt(0)->value, (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(stream.GetPropertyAt(2), nullptr);
  // Names are compared with their case: "second" does not find "Second".
  EXPECT_EQ(stream.FindProperty("second"), nullptr);

  std::uint32_t value = 0;
  EXPECT_EQ(stream.GetPropertyULONG32("First", &value), S_OK);
  EXPECT_EQ(value, 0x01020304u);
  char small[2];
  // The value takes 4 bytes and the buffer has 2. The type asked for differs as well, but the size
  // is what gets reported.
  EXPECT_EQ(stream.GetProperty("First", LogicalStreamProperty::kText, 2, small), KV_E_BUFFER_TOO_SMALL);
  // The size is cut to 16 bits here too: 0x10002 counts as 2, which is again too small.
  EXPECT_EQ(stream.GetProperty("First", LogicalStreamProperty::kText, 0x10002, small), KV_E_BUFFER_TOO_SMALL);
  EXPECT_EQ(stream.GetPropertyULONG32("Second", &value), KV_E_PROPERTY_TYPE);
  EXPECT_EQ(stream.GetPropertyULONG32("Third", &value), KV_E_PROPERTY_NOT_FOUND);
  // 256 characters are one more than a byte can count, and the 0x10000 bytes below are one more
  // than 16 bits can.
  EXPECT_EQ(stream.SetProperty(std::string(256, 'n').c_str(), 0, "abcd", 4), E_INVALIDARG);
  EXPECT_EQ(stream.SetProperty("big", 1, Bytes(0x10000).data(), 0x10000), E_INVALIDARG);

  // The record survives a pack and unpack, and is the only copy afterwards.
  const Bytes bytes = Packed(stream);
  // The properties remain the one place for the data after packing, which keeps GetSize from
  // counting it twice.
  EXPECT_TRUE(stream.GetTypeSpecificData().empty());
  CKVLogicalStream read;
  ASSERT_EQ(read.Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  EXPECT_TRUE(read.GetTypeSpecificData().empty());
  EXPECT_EQ(read.GetSize(), stream.GetSize());
  ASSERT_EQ(read.GetPropertyCount(), 2);
  EXPECT_EQ(read.GetPropertyAt(1)->value, (Bytes{'h', 'i', 0}));
  read.ClearProperties();
  EXPECT_EQ(read.GetPropertyCount(), 0);
  // 46 fixed bytes, 13 for "logical-audio" and 12 for a record without streams, rules or
  // properties.
  EXPECT_EQ(read.GetSize(), 46u + 13 + 12);
}

TEST(LogicalStream, ImportTakesEveryKindAndMaySkipTheRuleBook) {
  InterfacePtr<IKSOPropertyList> list;
  ASSERT_EQ(CreatePropertyList(list.Receive()), S_OK);
  list->SetPropertyULONG32("Rate", 5);
  IKSOBuffer* data = TestBuffer::Make("\x01\x02", 2);
  IKSOBuffer* rules = TestBuffer::Make(std::string("#rules"));
  IKSOBuffer* title = TestBuffer::Make(std::string("Title"));
  list->SetPropertyBuffer("Opaque", data);
  list->SetPropertyCString("ASMRuleBook", rules);
  list->SetPropertyCString("Name", title);
  // The list has to hold its own references, as the test gives up its buffers before the import
  // reads them.
  for (IKSOBuffer* b : {data, rules, title}) b->Release();

  for (int skip : {0, 1}) {
    SCOPED_TRACE(skip);
    CKVLogicalStream stream;
    // Present before the import, to show that importing replaces the old properties and does not
    // add to them.
    stream.SetPropertyULONG32("Old", 1);
    EXPECT_EQ(stream.ImportProperties(list.Get(), 1, skip), S_OK);
    EXPECT_EQ(stream.FindProperty("Old"), nullptr);
    std::uint32_t rate = 0;
    EXPECT_EQ(stream.GetPropertyULONG32("Rate", &rate), S_OK);
    EXPECT_EQ(rate, 5u);
    EXPECT_EQ(stream.FindProperty("Opaque")->type, LogicalStreamProperty::kBuffer);
    EXPECT_EQ(stream.FindProperty("Name")->value, (Bytes{'T', 'i', 't', 'l', 'e', 0}));
    // With skip set the rule book alone is left out; the checks above hold for both passes.
    EXPECT_EQ(stream.FindProperty("ASMRuleBook") != nullptr, skip == 0);
  }
  CKVLogicalStream stream;
  EXPECT_EQ(stream.ImportProperties(nullptr, 0, 0), E_POINTER);
}

TEST(LogicalStream, ExportHandsOutEveryPropertyButTheRuleBook) {
  CKVLogicalStream stream;
  stream.SetPropertyULONG32("Rate", 9);
  stream.SetProperty("Opaque", LogicalStreamProperty::kBuffer, "\x01\x02", 2);
  stream.SetProperty("Name", LogicalStreamProperty::kText, "Title", 6);
  stream.SetProperty("ASMRuleBook", LogicalStreamProperty::kText, "#r", 3);
  EXPECT_EQ(stream.ExportProperties(nullptr), E_POINTER);
  InterfacePtr<IKSOPropertyList> list;
  ASSERT_EQ(stream.ExportProperties(list.Receive()), S_OK);
  ULONG32 rate = 0;
  EXPECT_EQ(list->GetPropertyULONG32("Rate", &rate), S_OK);
  EXPECT_EQ(rate, 9u);
  IKSOBuffer* buffer = nullptr;
  ASSERT_EQ(list->GetPropertyBuffer("Opaque", &buffer), S_OK);
  // The length is given because the value is raw bytes and not text with a terminating zero.
  EXPECT_EQ(TestBuffer::Text(buffer), std::string("\x01\x02", 2));
  buffer->Release();
  ASSERT_EQ(list->GetPropertyCString("Name", &buffer), S_OK);
  // Six bytes for "Title": the terminating zero is part of the exported text.
  EXPECT_EQ(TestBuffer::Text(buffer), std::string("Title", 6));
  buffer->Release();
  EXPECT_EQ(list->GetPropertyCString("ASMRuleBook", &buffer), E_FAIL);

  // What was exported imports back as it was, the rule book aside.
  CKVLogicalStream copy;
  // The import is told not to skip the rule book, so its absence comes from the export. Of four
  // properties three are left.
  ASSERT_EQ(copy.ImportProperties(list.Get(), 1, 0), S_OK);
  EXPECT_EQ(copy.GetPropertyCount(), 3);
  EXPECT_EQ(copy.FindProperty("Name")->value, stream.FindProperty("Name")->value);
}

}  // namespace
}  // namespace editor
