#pragma once
// The chunks of fixed size: file header ".KVF", properties "PROP", data
// header "DATA" and index-chunk header "INDX". Each is the common header and,
// for the versions that carry them, a row of numeric fields.
#include <array>
#include <cstdint>

#include "media/Chunk.h"

namespace editor {

// Fields of 1, 2 or 4 bytes after the common header.
template <std::size_t N>
class CKVFixedChunk : public CKVChunk {
 public:
  std::uint32_t GetObjectId() const override { return id_; }
  std::uint32_t GetSize() const override { return size_; }

  // E_INVALIDARG for a null buffer, E_OUTOFMEMORY for one that is too small.
  HRESULT Pack(std::uint8_t* buffer, std::uint32_t length) override {
    if (buffer == nullptr) return E_INVALIDARG;
    if (length < GetSize()) return E_OUTOFMEMORY;
    ByteWriter writer(buffer);
    PackHeader(writer);
    if (CarriesFields()) {
      for (std::size_t i = 0; i < N; ++i) writer.Write(widths_[i], values_[i]);
    }
    return S_OK;
  }
  // E_OUTOFMEMORY for a buffer shorter than the chunk; a null one reads nothing.
  HRESULT Unpack(const std::uint8_t* buffer, std::uint32_t length) override {
    if (length < GetSize()) return E_OUTOFMEMORY;
    if (buffer == nullptr) return S_OK;
    ByteReader reader(buffer, length);
    UnpackHeader(reader);
    if (CarriesFields()) {
      for (std::size_t i = 0; i < N; ++i) reader.Read(widths_[i], values_[i]);
    }
    return S_OK;
  }
  void Reset() override {
    ResetHeader(id_, size_);
    values_.fill(0);
  }

 protected:
  CKVFixedChunk(std::uint32_t id, const std::array<int, N>& widths) : id_(id), widths_(widths) {
    size_ = kHeaderSize;
    for (int width : widths) size_ += width;
  }
  // Whether the chunk's version carries the fields.
  virtual bool CarriesFields() const { return objectVersion_ == 0; }

  std::uint32_t Get(std::size_t field) const { return values_[field]; }
  void Put(std::size_t field, std::uint32_t value) { values_[field] = value; }

 private:
  std::uint32_t id_;
  std::uint32_t size_;
  std::array<int, N> widths_;
  std::array<std::uint32_t, N> values_{};
};

class CKVFileHeader : public CKVFixedChunk<2> {
 public:
  CKVFileHeader() : CKVFixedChunk(FourCC(".KVF"), {4, 4}) { Reset(); }
  std::uint32_t GetFileVersion() const { return Get(0); }
  void SetFileVersion(std::uint32_t value) { Put(0, value); }
  // Chunks from the file header to the data header, both included.
  std::uint32_t GetHeaderCount() const { return Get(1); }
  void SetHeaderCount(std::uint32_t value) { Put(1, value); }

 protected:
  bool CarriesFields() const override { return objectVersion_ <= 1; }
};

class CKVDataHeader : public CKVFixedChunk<2> {
 public:
  CKVDataHeader() : CKVFixedChunk(FourCC("DATA"), {4, 4}) { Reset(); }
  std::uint32_t GetPacketCount() const { return Get(0); }
  void SetPacketCount(std::uint32_t value) { Put(0, value); }
};

class CKVProperties : public CKVFixedChunk<11> {
 public:
  CKVProperties() : CKVFixedChunk(FourCC("PROP"), {4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2}) { Reset(); }
  std::uint32_t GetMaxBitRate() const { return Get(0); }
  void SetMaxBitRate(std::uint32_t value) { Put(0, value); }
  std::uint32_t GetAvgBitRate() const { return Get(1); }
  void SetAvgBitRate(std::uint32_t value) { Put(1, value); }
  std::uint32_t GetMaxPacketSize() const { return Get(2); }
  void SetMaxPacketSize(std::uint32_t value) { Put(2, value); }
  std::uint32_t GetAvgPacketSize() const { return Get(3); }
  void SetAvgPacketSize(std::uint32_t value) { Put(3, value); }
  std::uint32_t GetPacketCount() const { return Get(4); }
  void SetPacketCount(std::uint32_t value) { Put(4, value); }
  std::uint32_t GetDuration() const { return Get(5); }
  void SetDuration(std::uint32_t value) { Put(5, value); }
  std::uint32_t GetPreroll() const { return Get(6); }
  void SetPreroll(std::uint32_t value) { Put(6, value); }
  // File offset of the first index-chunk header; 0 when there is no index.
  std::uint32_t GetIndexOffset() const { return Get(7); }
  void SetIndexOffset(std::uint32_t value) { Put(7, value); }
  std::uint32_t GetDataOffset() const { return Get(8); }
  void SetDataOffset(std::uint32_t value) { Put(8, value); }
  std::uint16_t GetStreamCount() const { return static_cast<std::uint16_t>(Get(9)); }
  void SetStreamCount(std::uint16_t value) { Put(9, value); }
  std::uint16_t GetFlags() const { return static_cast<std::uint16_t>(Get(10)); }
  void SetFlags(std::uint16_t value) { Put(10, value); }
};

class CKVIndexHeader : public CKVFixedChunk<3> {
 public:
  // Each index record that follows the header takes this many bytes.
  static constexpr std::uint32_t kRecordSize = 14;

  CKVIndexHeader() : CKVFixedChunk(FourCC("INDX"), {4, 2, 4}) { Reset(); }
  std::uint32_t GetRecordCount() const { return Get(0); }
  void SetRecordCount(std::uint32_t value) { Put(0, value); }
  std::uint16_t GetStreamNumber() const { return static_cast<std::uint16_t>(Get(1)); }
  void SetStreamNumber(std::uint16_t value) { Put(1, value); }
  // File offset of the next index-chunk header; 0 for the last.
  std::uint32_t GetNextIndexOffset() const { return Get(2); }
  void SetNextIndexOffset(std::uint32_t value) { Put(2, value); }
};

}  // namespace editor
