#pragma once
// The "MDPR" chunk: one stream's numbers, name, MIME type and type-specific
// data; the typed variant parses an old-audio type header out of that data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/Chunk.h"
#include "media/TypeHeaders.h"

namespace editor {

class CKVMediaProperties : public CKVChunk {
 public:
  // Fixed part: header, numbers and the three length fields.
  static constexpr std::uint32_t kFixedSize = 46;

  CKVMediaProperties() { Reset(); }
  ~CKVMediaProperties() override { Free(); }

  // Whether a version-0 chunk's name, MIME type and type-specific data all
  // lie within `length` bytes.
  static bool IsComplete(const std::uint8_t* buffer, std::uint32_t length);

  std::uint32_t GetObjectId() const override { return FourCC("MDPR"); }
  std::uint32_t GetSize() const override;
  // Stores the size first; E_INVALIDARG for a null buffer, E_FAIL for a short one.
  HRESULT Pack(std::uint8_t* buffer, std::uint32_t length) override;
  // E_INVALIDARG for a null buffer; a block whose length runs past the
  // buffer is not taken, nor anything after it.
  HRESULT Unpack(const std::uint8_t* buffer, std::uint32_t length) override;
  CRefString Dump() override;
  void Reset() override;
  void Free() override;

  // Replaces the MIME type; E_INVALIDARG for a null one or one above 255 bytes.
  virtual HRESULT SetMimeType(const char* mimeType);
  CRefString GetMimeType() const { return CRefString(mimeType_.data(), static_cast<int>(mimeType_.size())); }
  const std::string& GetMimeTypeBytes() const { return mimeType_; }
  // E_INVALIDARG for a name above 255 bytes.
  HRESULT SetStreamName(const std::string& name);
  const std::string& GetStreamName() const { return streamName_; }
  void SetTypeSpecificData(const std::uint8_t* data, std::uint32_t length);
  const std::vector<std::uint8_t>& GetTypeSpecificData() const { return typeSpecific_; }

  enum Number { kMaxBitRate, kAvgBitRate, kMaxPacketSize, kAvgPacketSize, kStartTime, kPreroll, kDuration, kNumberCount };
  std::uint32_t Get(Number number) const { return numbers_[number]; }
  void Set(Number number, std::uint32_t value) { numbers_[number] = value; }
  std::uint16_t GetStreamNumber() const { return streamNumber_; }
  void SetStreamNumber(std::uint16_t number) { streamNumber_ = number; }

 protected:
  // The size with the type-specific data left out.
  std::uint32_t SizeWithoutTypeData() const;
  void UpdateSize() { objectSize_ = GetSize(); }

  std::uint16_t streamNumber_ = 0;
  std::uint32_t numbers_[kNumberCount] = {};
  std::string streamName_;
  std::string mimeType_;
  std::vector<std::uint8_t> typeSpecific_;
};

// An audio stream's MDPR, whose type-specific data holds an old-audio type
// header (possibly inside multi-rate wrappers).
class CKVTypedMediaProperties : public CKVMediaProperties {
 public:
  ~CKVTypedMediaProperties() override { Free(); }
  CRefString Dump() override;
  void Free() override;
  // The type header, parsed on first use; E_OUTOFMEMORY when there is none.
  HRESULT GetTypeHeader(CTATypeHeader** header);

 private:
  std::unique_ptr<CTATypeHeader> typeHeader_;
};

}  // namespace editor
