#pragma once
// The base of every media-format chunk: packs itself into a byte block,
// unpacks from one, tells its packed size and dumps itself as text. Every
// chunk starts with the same 10 bytes: id, size of the whole chunk, version.
#include <windows.h>

#include <cstdint>

#include "media/ByteFields.h"
#include "media/RefString.h"

namespace editor {

class CKVChunk {
 public:
  static constexpr std::uint32_t kHeaderSize = 10;

  CKVChunk(const CKVChunk&) = delete;
  CKVChunk& operator=(const CKVChunk&) = delete;
  virtual ~CKVChunk() = default;

  virtual std::uint32_t GetObjectId() const = 0;
  virtual std::uint32_t GetSize() const = 0;
  virtual std::uint32_t GetTag() const { return tag_; }
  virtual std::uint32_t SetTag(std::uint32_t tag) { return tag_ = tag; }
  // Writes the chunk at the start of `buffer`.
  virtual HRESULT Pack(std::uint8_t* buffer, std::uint32_t length) = 0;
  // Reads the chunk, keeping copies of whatever it needs of `buffer`.
  virtual HRESULT Unpack(const std::uint8_t* buffer, std::uint32_t length) = 0;
  virtual CRefString Dump() { return CRefString(); }
  void ResetAll() {
    Free();
    Reset();
  }
  virtual void Reset() { tag_ = 0; }
  // Frees the memory the chunk owns.
  virtual void Free() {}

  std::uint32_t GetObjectSize() const { return objectSize_; }
  std::uint16_t GetObjectVersion() const { return objectVersion_; }
  void SetObjectVersion(std::uint16_t version) { objectVersion_ = version; }

 protected:
  CKVChunk() = default;

  void ResetHeader(std::uint32_t id, std::uint32_t size) {
    CKVChunk::Reset();
    objectId_ = id;
    objectSize_ = size;
    objectVersion_ = 0;
  }
  void PackHeader(ByteWriter& writer) const {
    writer.U32(objectId_);
    writer.U32(objectSize_);
    writer.U16(objectVersion_);
  }
  // Reads what fits of the 10 header bytes; false when not all of them do.
  bool UnpackHeader(ByteReader& reader) {
    return reader.U32(objectId_) && reader.U32(objectSize_) && reader.U16(objectVersion_);
  }

  std::uint32_t objectId_ = 0;
  std::uint32_t objectSize_ = 0;
  std::uint16_t objectVersion_ = 0;

 private:
  std::uint32_t tag_ = 0;
};

}  // namespace editor
