/*
 * Checks the packing, unpacking and selection of type headers in three versions, told apart by the
 * ids .ta3, .ta4 and .ta5. The helpers build byte images: Packed serialises one header object,
 * V4WithTexts fills and packs a version 4 header, and Wrapper puts several images into an MLTI
 * container. The tests read such images back, change single bytes to reach the refusals, and pass
 * them to CreateTypeHeader, which follows containers down to one header.
 */
#include "media/TypeHeaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuardedBytes.h"
#include "media/ChunkFactory.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Packed(CKVChunk& chunk) {
  // The buffer is exactly GetSize bytes long, so GetSize and Pack have to agree on the length.
  Bytes bytes(chunk.GetSize());
  EXPECT_EQ(chunk.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  return bytes;
}

Bytes V4WithTexts() {
  CTAHeaderV4 header;
  header.SetField(CTAHeaderV4::kByteRate, 120000);
  // A code takes 5 bytes: the length 4, then four characters.
  const std::uint8_t second[5] = {4, 'g', 'e', 'n', 'r'};
  const std::uint8_t codec[5] = {4, 's', 'i', 'p', 'r'};
  header.SetCodes(second, codec);
  // Makes aa, bbb, cccc and ddddd. Their different lengths and letters expose a text read from the
  // wrong offset.
  for (int i = 0; i < 4; ++i) header.SetText(i, std::string(i + 2, char('a' + i)));
  return Packed(header);
}

// The layout is MLTI, a 16-bit rule count, the 16-bit rules, a 16-bit sub-header count, then the
// sub-headers, each behind a 32-bit length; numbers have their high byte first. A rule is the
// index of a sub-header. The high byte of both counts is fixed at 0, so neither list may have more
// than 255 entries.
Bytes Wrapper(const std::vector<std::uint16_t>& rules, const std::vector<Bytes>& subHeaders) {
  Bytes bytes = {'M', 'L', 'T', 'I', 0, static_cast<std::uint8_t>(rules.size())};
  for (std::uint16_t rule : rules) {
    bytes.push_back(static_cast<std::uint8_t>(rule >> 8));
    bytes.push_back(static_cast<std::uint8_t>(rule));
  }
  bytes.push_back(0);
  bytes.push_back(static_cast<std::uint8_t>(subHeaders.size()));
  for (const Bytes& sub : subHeaders) {
    const std::uint32_t length = static_cast<std::uint32_t>(sub.size());
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    bytes.insert(bytes.end(), sub.begin(), sub.end());
  }
  return bytes;
}

TEST(TypeHeaders, EachVersionReportsItsIdCodesAndRates) {
  CTAHeaderV3 v3;
  CTAHeaderV4 v4;
  CTAHeaderV5 v5;
  EXPECT_EQ(v3.GetObjectId(), FourCC(".ta3"));
  EXPECT_EQ(v4.GetObjectId(), FourCC(".ta4"));
  EXPECT_EQ(v5.GetObjectId(), FourCC(".ta5"));
  for (CTATypeHeader* header : {static_cast<CTATypeHeader*>(&v3), static_cast<CTATypeHeader*>(&v4), static_cast<CTATypeHeader*>(&v5)}) {
    const Bytes bytes = Packed(*header);
    EXPECT_EQ(ReadU32At(bytes.data()), CTATypeHeader::kMagic);
  }

  const std::uint8_t tail[6] = {9, 'x', 'y', 'z', 'w', 'v'};
  v3.SetTail(tail);
  v3.SetField(CTAHeaderV3::kByteRate, 6000);
  std::uint8_t code[CTATypeHeader::kCodeSize] = {};
  // The codec code is the tail without its first byte, the 9.
  EXPECT_EQ(v3.GetCodecCode(code), 5);
  EXPECT_EQ(Bytes(code, code + 5), (Bytes{'x', 'y', 'z', 'w', 'v'}));
  // No second code was set on this object, so these five bytes are what a new version 3 header
  // reports by itself.
  EXPECT_EQ(v3.GetSecondCode(code), 5);
  EXPECT_EQ(Bytes(code, code + 5), (Bytes{'I', 'n', 't', '3', 0}));
  EXPECT_EQ(v3.GetValue40(), 12);
  EXPECT_EQ(v3.GetByteRate(), 6000u);

  const Bytes v4bytes = V4WithTexts();
  CTAHeaderV4 read4;
  ASSERT_EQ(read4.Unpack(v4bytes.data(), static_cast<std::uint32_t>(v4bytes.size())), S_OK);
  EXPECT_EQ(read4.GetCodecCode(code), 5);
  EXPECT_EQ(Bytes(code, code + 5), (Bytes{4, 's', 'i', 'p', 'r'}));
  EXPECT_EQ(v4bytes[61], 4);
  EXPECT_EQ(read4.GetByteRate(), 120000u);
  EXPECT_EQ(ReadU32At(v4bytes.data() + 8), FourCC(".ta4"));
  EXPECT_EQ(ReadU16At(v4bytes.data() + 16), 4);
}

TEST(TypeHeaders, AVersionFourTextRunningPastTheBufferEndsTheTexts) {
  // The texts start at byte 69, each behind a length byte: aa takes 3 bytes and bbb takes 4, so
  // the changed length is byte 76. With 200 there, that text does not fit and the start of the
  // next one is unknown, so both come back empty.
  Bytes bytes = V4WithTexts();
  // Text 3's length byte sits after texts 1 and 2 (2 and 3 bytes long).
  bytes[69 + 3 + 4] = 200;
  CTAHeaderV4 header;
  ASSERT_EQ(header.Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  EXPECT_EQ(header.GetText(0), "aa");
  EXPECT_EQ(header.GetText(1), "bbb");
  EXPECT_EQ(header.GetText(2), "");
  EXPECT_EQ(header.GetText(3), "");
}

TEST(TypeHeaders, VersionFiveTableSizesAndARefusedDivisor) {
  CTAHeaderV5 header;
  header.SetTrailingData({1, 2, 3});
  EXPECT_EQ(header.GetSize(), 78u + 3);
  header.SetField(CTAHeaderV5::kTableFactor, 2);
  header.SetField(CTAHeaderV5::kTableDividend, 6);
  header.SetField(CTAHeaderV5::kTableDivisor, 3);
  EXPECT_EQ(header.GetSize(), 78u + 3);  // no flag, no table
  header.SetField(CTAHeaderV5::kTableFlag, 1);
  // The table has 2 * 6 / 3 = 4 entries of 2 bytes each, which adds the 8.
  EXPECT_EQ(header.GetSize(), 78u + 3 + 8);
  header.SetTable({10, 20, 30, 40});
  const Bytes bytes = Packed(header);
  CTAHeaderV5 read;
  ASSERT_EQ(read.Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  EXPECT_EQ(read.GetTable(), (std::vector<std::uint16_t>{10, 20, 30, 40}));
  EXPECT_EQ(read.GetTrailingData(), (Bytes{1, 2, 3}));
  read.Free();
  read.Free();  // a second Free does nothing
  EXPECT_TRUE(read.GetTable().empty());

  // Divisor 0 with the flag set: the table's size is undefined, so refused.
  Bytes zero = bytes;
  // Bytes 44 and 45 hold the divisor.
  zero[44] = zero[45] = 0;
  CTAHeaderV5 refused;
  EXPECT_EQ(refused.Unpack(zero.data(), static_cast<std::uint32_t>(zero.size())), E_INVALIDARG);
  EXPECT_EQ(CreateTypeHeader(zero.data(), static_cast<std::uint32_t>(zero.size())), nullptr);
  header.SetField(CTAHeaderV5::kTableDivisor, 0);
  // 200 bytes are more than this header needs, so the refusal comes from the divisor and not from
  // a lack of room.
  Bytes out(200);
  EXPECT_EQ(header.Pack(out.data(), 200), E_INVALIDARG);

  // A table far larger than the bytes there is not allocated.
  Bytes huge = bytes;
  huge[40] = huge[41] = huge[42] = huge[43] = 0xFF;
  // A divisor of 1 keeps the table's size defined; the 0xFF bytes before it make that size far too
  // large.
  huge[44] = 0;
  huge[45] = 1;
  const GuardedBytes guarded(huge);
  CTAHeaderV5 big;
  // Unpack still succeeds and leaves the table and the trailing data empty, so S_OK alone does not
  // prove that a table was read.
  EXPECT_EQ(big.Unpack(guarded.data(), guarded.size()), S_OK);
  EXPECT_TRUE(big.GetTable().empty());
  EXPECT_TRUE(big.GetTrailingData().empty());
}

TEST(TypeHeaders, FactoryFollowsMultiRateWrappersToTheFirstRulesSubHeader) {
  CTAHeaderV3 v3;
  const Bytes third = V4WithTexts();
  const Bytes other = Packed(v3);
  struct Case {
    const char* name;
    Bytes data;
    std::uint32_t id;  // 0: no header
  };
  // Only the first rule decides: {2, 0} picks index 2, the V4 image. In the nested case rule 0
  // leads to the inner wrapper, whose rule 1 picks the V3 image. Index 3 among three sub-headers
  // is out of range and gives no header.
  const std::vector<Case> cases = {
      {"plain V4", third, FourCC(".ta4")},
      {"rule 0 names sub-header 2", Wrapper({2, 0}, {other, other, third}), FourCC(".ta4")},
      {"nested", Wrapper({0}, {Wrapper({1}, {third, other})}), FourCC(".ta3")},
      {"sub-header past the end", Wrapper({3}, {other, other, third}), 0},
      {"empty sub-header", Wrapper({0}, {Bytes{}}), 0},
      {"no rules", Wrapper({}, {other}), 0},
      {"unknown version", Bytes{'.', 't', 'a', 0xFD, 0, 6, 0, 0}, 0},
      {"unknown id", Bytes{'x', 't', 'a', 0xFD, 0, 3}, 0},
      {"too short", Bytes{'.', 't', 'a'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GuardedBytes guarded(c.data);
    std::unique_ptr<CTATypeHeader> header(CreateTypeHeader(guarded.data(), guarded.size()));
    EXPECT_EQ(header ? header->GetObjectId() : 0u, c.id);
  }
  EXPECT_EQ(CreateTypeHeader(nullptr, 10), nullptr);

  // A wrapper cut anywhere is never read past its end.
  const Bytes wrapped = Wrapper({2, 0}, {other, other, third});
  for (std::size_t cut = 0; cut < wrapped.size(); ++cut) {
    const GuardedBytes guarded(wrapped, cut);
    std::unique_ptr<CTATypeHeader> header(CreateTypeHeader(guarded.data(), guarded.size()));
    // A cut may or may not leave enough for a header, so null is accepted. A header that does come
    // back must be .ta4: the other two sub-headers are .ta3, so falling back to one of them would
    // fail here.
    if (header) {
      EXPECT_EQ(header->GetObjectId(), FourCC(".ta4"));
    }
  }
}

}  // namespace
}  // namespace editor
