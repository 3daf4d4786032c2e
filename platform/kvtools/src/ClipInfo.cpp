/*
 * Turns a clip's texts and numbers into two byte chunks and back. The four descriptive texts go
 * through the media library's content description, while keywords, rating, flags and the further
 * value are laid out field by field here. Packing shortens long texts in copies and leaves the
 * members as they are.
 */
#include "ClipInfo.h"

#include "media/ByteFields.h"
#include "media/Chunk.h"
#include "media/ContentDescription.h"

namespace kvtools {

namespace {

constexpr std::uint32_t kClipId = editor::FourCC("KVCL");
// The largest length the trailer's 16-bit keyword count can hold; a longer one would no longer
// match the bytes after it.
constexpr std::uint32_t kMaxText = 0xFFFF;

std::string Cut(const std::string& text) { return text.size() > kMaxText ? text.substr(0, kMaxText) : text; }

}  // namespace

std::vector<std::uint8_t> ClipInfo::PackContent() const {
  editor::CKVContentDescription content;
  const std::string texts[4] = {Cut(title), Cut(author), Cut(copyright), Cut(description)};
  for (int i = 0; i < 4; ++i) content.SetText(i, texts[i].c_str(), static_cast<int>(texts[i].size()));
  std::vector<std::uint8_t> bytes(content.GetSize());
  content.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

void ClipInfo::UnpackContent(const std::uint8_t* bytes, std::uint32_t size) {
  editor::CKVContentDescription content;
  if (content.Unpack(bytes, size) != S_OK) return;
  title = content.GetText(0);
  author = content.GetText(1);
  copyright = content.GetText(2);
  description = content.GetText(3);
}

// id, size, version 0, keywords (16-bit length and bytes), rating, flags A,
// B, C, the further value, then the size and id again.
std::vector<std::uint8_t> ClipInfo::PackTrailer() const {
  const std::string words = Cut(keywords);
  // Must equal what the writes below add up to, as the buffer is sized once: for 3 bytes of
  // keywords, the header plus 2 + 3 + 20 + 8.
  const std::uint32_t size = editor::CKVChunk::kHeaderSize + 2 + static_cast<std::uint32_t>(words.size()) + 5 * 4 + kTrailerTailSize;
  std::vector<std::uint8_t> bytes(size);
  editor::ByteWriter out(bytes.data());
  out.U32(kClipId);
  out.U32(size);
  out.U16(0);
  out.U16(static_cast<std::uint32_t>(words.size()));
  out.Bytes(words.data(), words.size());
  // UnpackTrailer takes these five by position, so both orders must change together.
  for (std::uint32_t value : {rating, flagA, flagB, flagC, further}) out.U32(value);
  out.U32(size);
  out.U32(kClipId);
  return bytes;
}

bool ClipInfo::UnpackTrailer(const std::vector<std::uint8_t>& chunk) {
  editor::ByteReader in(chunk.data(), chunk.size());
  std::uint32_t id = 0, size = 0, values[5] = {};
  std::uint16_t version = 0, length = 0;
  if (!in.U32(id) || id != kClipId || !in.U32(size) || size != chunk.size() || !in.U16(version) || version != 0 ||
      !in.U16(length)) {
    return false;
  }
  const std::uint8_t* words = in.Bytes(length);
  if (words == nullptr) return false;
  // Read into locals first, so a chunk that ends early leaves the members untouched.
  for (std::uint32_t& value : values) {
    if (!in.U32(value)) return false;
  }
  keywords.assign(reinterpret_cast<const char*>(words), length);
  rating = values[0];
  flagA = values[1];
  flagB = values[2];
  flagC = values[3];
  further = values[4];
  return true;
}

}  // namespace kvtools
