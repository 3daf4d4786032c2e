#pragma once
// The type headers of old-audio streams: ".ta" + 0xFD and a version (3, 4 or
// 5), then a version-specific layout of big-endian fields, texts and codes.
// A header cut short unpacks what is there; the rest keeps its reset value.
#include <cstdint>
#include <string>
#include <vector>

#include "media/Chunk.h"

namespace editor {

class CTATypeHeader : public CKVChunk {
 public:
  // The magic every version starts with.
  static constexpr std::uint32_t kMagic = (std::uint32_t('.') << 24) | (std::uint32_t('t') << 16) | (std::uint32_t('a') << 8) | 0xFD;
  // Room GetCodecCode and GetSecondCode need.
  static constexpr int kCodeSize = 5;

  // The codec code and the second code as stored; returns the bytes written.
  virtual int GetCodecCode(std::uint8_t* out) const = 0;
  virtual int GetSecondCode(std::uint8_t* out) const = 0;
  // Blocks per interleave group.
  virtual std::uint16_t GetValue40() const = 0;
  // Bytes per minute.
  virtual std::uint32_t GetByteRate() const = 0;

  std::uint32_t GetField(int field) const { return fields_[field]; }
  void SetField(int field, std::uint32_t value) { fields_[field] = value; }
  // Texts 1 to 4 (index 0 to 3); empty for version 5.
  const std::string& GetText(int index) const { return texts_[index]; }
  // False for a text above 255 bytes, which its length byte cannot carry.
  bool SetText(int index, const std::string& text);

  HRESULT Pack(std::uint8_t* buffer, std::uint32_t length) override;
  HRESULT Unpack(const std::uint8_t* buffer, std::uint32_t length) override;
  void Reset() override;
  void Free() override;

 protected:
  // `widths`: the leading fixed fields from position 0, magic and version
  // first; `fieldCount` counts them and the single-byte fields of the tail.
  CTATypeHeader(std::uint16_t version, std::vector<int> widths, int fieldCount);

  std::uint32_t TextBytes() const;
  void PackTexts(ByteWriter& writer) const;
  bool UnpackTexts(ByteReader& reader);
  // The parts after the leading fields. Unpacking stops where the buffer
  // ends; only a header that cannot be valid gives an error.
  virtual void PackTail(ByteWriter& writer) const = 0;
  virtual HRESULT UnpackTail(ByteReader& reader) = 0;
  virtual void ResetTail() {}

  std::uint16_t version_;
  std::vector<int> widths_;
  std::vector<std::uint32_t> fields_;
  std::string texts_[4];
};

class CTAHeaderV3 : public CTATypeHeader {
 public:
  enum Field { kMagicField, kVersion, kHeaderLength, kValue8, kSeekGranularity, kByteRate, kDataLength };
  static constexpr int kTailSize = 6;

  CTAHeaderV3();
  ~CTAHeaderV3() override { Free(); }
  std::uint32_t GetObjectId() const override { return FourCC(".ta3"); }
  std::uint32_t GetSize() const override { return 32 + TextBytes(); }
  int GetCodecCode(std::uint8_t* out) const override;
  int GetSecondCode(std::uint8_t* out) const override;
  std::uint16_t GetValue40() const override { return 12; }
  std::uint32_t GetByteRate() const override { return GetField(kByteRate); }

  // The flags byte, then the 5-byte codec code.
  const std::uint8_t* GetTail() const { return tail_; }
  void SetTail(const std::uint8_t (&tail)[kTailSize]);

 protected:
  void PackTail(ByteWriter& writer) const override;
  HRESULT UnpackTail(ByteReader& reader) override;
  void ResetTail() override;

 private:
  std::uint8_t tail_[kTailSize] = {};
};

class CTAHeaderV4 : public CTATypeHeader {
 public:
  enum Field {
    kMagicField, kVersion, kValue6, kHeaderId, kBlockLength, kHeaderVersion, kValue18, kHeaderLength,
    kCodecFlavor, kSeekGranularity, kDataLength, kByteRate, kValue36, kInterleaveFactor, kBlockSize,
    kValue44, kSamplingRate, kSampleSize, kChannels,
    // After the two 5-byte codes at 56 and 61.
    kInterleaved, kFlags, kSingle68,
  };

  CTAHeaderV4();
  ~CTAHeaderV4() override { Free(); }
  std::uint32_t GetObjectId() const override { return FourCC(".ta4"); }
  std::uint32_t GetSize() const override { return 73 + TextBytes(); }
  int GetCodecCode(std::uint8_t* out) const override;
  int GetSecondCode(std::uint8_t* out) const override;
  std::uint16_t GetValue40() const override { return static_cast<std::uint16_t>(GetField(kInterleaveFactor)); }
  std::uint32_t GetByteRate() const override { return GetField(kByteRate); }

  // Length byte and four characters each.
  void SetCodes(const std::uint8_t (&second)[5], const std::uint8_t (&codec)[5]);

 protected:
  void PackTail(ByteWriter& writer) const override;
  HRESULT UnpackTail(ByteReader& reader) override;
  void ResetTail() override;

 private:
  std::uint8_t second_[5] = {};
  std::uint8_t codec_[5] = {};
};

class CTAHeaderV5 : public CTATypeHeader {
 public:
  enum Field {
    kMagicField, kVersion, kValue6, kHeaderId, kValue12, kValue16, kValue18, kValue20, kCodecFlavor,
    kValue24, kValue28, kByteRate, kValue36, kTableFactor, kTableDividend, kTableDivisor, kValue46,
    kSamplingRate, kValue54, kSampleSize, kChannels,
    // After the two 4-character codes at 62 and 66.
    kSingle70, kSingle71, kSingle72, kTableFlag,
  };

  CTAHeaderV5();
  ~CTAHeaderV5() override { Free(); }
  std::uint32_t GetObjectId() const override { return FourCC(".ta5"); }
  std::uint32_t GetSize() const override;
  // E_INVALIDARG also for a table flag without a divisor.
  HRESULT Pack(std::uint8_t* buffer, std::uint32_t length) override;
  int GetCodecCode(std::uint8_t* out) const override;
  int GetSecondCode(std::uint8_t* out) const override;
  std::uint16_t GetValue40() const override { return static_cast<std::uint16_t>(GetField(kTableFactor)); }
  std::uint32_t GetByteRate() const override { return GetField(kByteRate); }
  void Free() override;

  // Entries of the interleave table: (B / C) x A when the flag is set, else
  // 0; -1 when the flag is set and the divisor C is 0.
  std::int64_t TableEntries() const;
  const std::vector<std::uint16_t>& GetTable() const { return table_; }
  void SetTable(std::vector<std::uint16_t> table) { table_ = std::move(table); }
  const std::vector<std::uint8_t>& GetTrailingData() const { return trailing_; }
  void SetTrailingData(std::vector<std::uint8_t> data) { trailing_ = std::move(data); }
  void SetCodes(const std::uint8_t (&second)[4], const std::uint8_t (&codec)[4]);

 protected:
  void PackTail(ByteWriter& writer) const override;
  HRESULT UnpackTail(ByteReader& reader) override;
  void ResetTail() override;

 private:
  std::uint8_t second_[4] = {};
  std::uint8_t codec_[4] = {};
  std::vector<std::uint16_t> table_;
  std::vector<std::uint8_t> trailing_;
};

}  // namespace editor
