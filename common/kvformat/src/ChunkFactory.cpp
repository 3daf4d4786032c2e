/*
 * Turns raw bytes into the chunk or type-header object that their leading four-character code
 * calls for, and gives null where none fits. CreateChunkFromBuffer looks at a media properties
 * chunk twice, since its class depends on the MIME type inside; CreateTypeHeader first descends
 * through nested wrappers to the header itself. The caller owns the object returned.
 */
#include "media/ChunkFactory.h"

#include <cstring>
#include <memory>
#include <new>

#include "media/ContentDescription.h"
#include "media/HeaderChunks.h"
#include "media/LogicalStream.h"
#include "media/MediaProperties.h"
#include "media/SystemUtilities.h"

namespace editor {

namespace {

// The result of Unpack is not looked at: a chunk that could not be read in full is still returned,
// with what it took in.
template <class Chunk>
CKVChunk* Unpacked(const std::uint8_t* buffer, std::uint32_t length) {
  auto* chunk = new (std::nothrow) Chunk();
  if (chunk != nullptr) chunk->Unpack(buffer, length);
  return chunk;
}

bool IsAudioMimeType(const std::string& mimeType) {
  return CompareMimeTypes(mimeType.c_str(), kAudioMimeType) == 0 ||
         CompareMimeTypes(mimeType.c_str(), kMultirateAudioMimeType) == 0;
}

// Nested wrappers are followed at most this deep.
constexpr int kMaxWrapperDepth = 64;

}  // namespace

CKVChunk* CreateChunkFromBuffer(const std::uint8_t* buffer, std::uint32_t length) {
  if (buffer == nullptr || length < CKVChunk::kHeaderSize) return nullptr;
  switch (ReadU32At(buffer)) {
    case FourCC("INDX"): return Unpacked<CKVIndexHeader>(buffer, length);
    case FourCC(".KVF"): return Unpacked<CKVFileHeader>(buffer, length);
    case FourCC("CONT"): return Unpacked<CKVContentDescription>(buffer, length);
    case FourCC("DATA"): return Unpacked<CKVDataHeader>(buffer, length);
    case FourCC("PROP"): return Unpacked<CKVProperties>(buffer, length);
    case FourCC("MDPR"): {
      // A plain object is unpacked first just to learn the MIME type; a more special class then
      // reads the same buffer anew.
      std::unique_ptr<CKVMediaProperties> plain(new (std::nothrow) CKVMediaProperties());
      if (!plain) return nullptr;
      plain->Unpack(buffer, length);
      const std::string& mimeType = plain->GetMimeTypeBytes();
      // The size less one leaves out the terminating null. Unlike the audio test below, this match
      // minds case.
      if (mimeType.compare(0, sizeof CKVLogicalStream::kPrefix - 1, CKVLogicalStream::kPrefix) == 0) {
        return Unpacked<CKVLogicalStream>(buffer, length);
      }
      if (IsAudioMimeType(mimeType)) return Unpacked<CKVTypedMediaProperties>(buffer, length);
      return plain.release();
    }
    default: return nullptr;
  }
}

CTATypeHeader* CreateTypeHeader(const std::uint8_t* data, std::uint32_t length) {
  if (data == nullptr) return nullptr;
  // Each wrapper takes one pass and the header itself the last.
  for (int depth = 0; depth < kMaxWrapperDepth; ++depth) {
    ByteReader reader(data, length);
    std::uint32_t id = 0;
    std::uint16_t value = 0;
    if (!reader.U32(id) || !reader.U16(value)) return nullptr;
    if (id == FourCC("MLTI")) {
      // `value` is the rule count; the first rule names the sub-header.
      std::uint16_t firstRuleHeader = 0;
      // With a rule count of 3, the first rule is read, the other two (4 bytes) are skipped, then
      // 2 bytes more. If the first rule is 1, the loop below passes over one length-prefixed
      // sub-header and the second is used.
      if (value == 0 || !reader.U16(firstRuleHeader) || !reader.Skip(2u * (value - 1)) || !reader.Skip(2)) return nullptr;
      for (std::uint16_t i = 0; i < firstRuleHeader; ++i) {
        std::uint32_t skip = 0;
        if (!reader.U32(skip) || !reader.Skip(skip)) return nullptr;
      }
      std::uint32_t subLength = 0;
      const std::uint8_t* sub = reader.U32(subLength) ? reader.Bytes(subLength) : nullptr;
      if (sub == nullptr || subLength == 0) return nullptr;
      data = sub;
      length = subLength;
      continue;
    }
    if (id != CTATypeHeader::kMagic) return nullptr;
    std::unique_ptr<CTATypeHeader> header;
    switch (value) {
      case 3: header.reset(new (std::nothrow) CTAHeaderV3()); break;
      case 4: header.reset(new (std::nothrow) CTAHeaderV4()); break;
      case 5: header.reset(new (std::nothrow) CTAHeaderV5()); break;
      default: return nullptr;
    }
    // Here a failed Unpack does discard the object. A header merely cut short does not fail, so it
    // is still returned.
    if (!header || header->Unpack(data, length) != S_OK) return nullptr;
    return header.release();
  }
  return nullptr;
}

}  // namespace editor
