/*
 * Keeps four texts with the object size that matches them, and converts them to and from a chunk
 * in which each text follows its 16-bit length. SetText and Free both renew the size after a
 * change.
 */
#include "media/ContentDescription.h"

#include <cstring>

namespace editor {

std::uint32_t CKVContentDescription::GetSize() const {
  // The object header and four 2-byte lengths; texts of 5 and 3 bytes with two empty ones give 26.
  std::uint32_t size = 18;
  for (const std::string& text : texts_) size += static_cast<std::uint32_t>(text.size());
  return size;
}

HRESULT CKVContentDescription::Pack(std::uint8_t* buffer, std::uint32_t length) {
  if (buffer == nullptr) return E_INVALIDARG;
  if (length < GetSize()) return E_OUTOFMEMORY;
  ByteWriter writer(buffer);
  PackHeader(writer);
  if (objectVersion_ != 0) return S_OK;
  for (const std::string& text : texts_) {
    writer.U16(static_cast<std::uint32_t>(text.size()));
    writer.Bytes(text.data(), text.size());
  }
  return S_OK;
}

HRESULT CKVContentDescription::Unpack(const std::uint8_t* buffer, std::uint32_t length) {
  // Empty input leaves the present texts as they are.
  if (buffer == nullptr || length == 0) return S_OK;
  ResetAll();
  ByteReader reader(buffer, length);
  if (!UnpackHeader(reader) || objectVersion_ != 0) return S_OK;
  for (int i = 0; i < 4; ++i) {
    std::uint16_t textLength = 0;
    const std::uint8_t* text = reader.U16(textLength) ? reader.Bytes(textLength) : nullptr;
    // A text cut short ends the reading; those before it are kept.
    if (text == nullptr) break;
    SetText(i, reinterpret_cast<const char*>(text), textLength);
  }
  return S_OK;
}

void CKVContentDescription::Reset() { ResetHeader(FourCC("CONT"), 18); }

void CKVContentDescription::Free() {
  // The swap gives up the string's memory, which clear() may keep.
  for (std::string& text : texts_) std::string().swap(text);
  objectSize_ = GetSize();
}

HRESULT CKVContentDescription::SetText(int index, const char* text, int length) {
  if (text == nullptr) {
    texts_[index].clear();
  } else {
    // The length field has 16 bits, so only the low 16 are used: 70000 becomes 4464.
    const std::size_t count = length == -1 ? std::strlen(text) & 0xFFFF : static_cast<std::size_t>(length & 0xFFFF);
    texts_[index].assign(text, count);
  }
  objectSize_ = GetSize();
  return S_OK;
}

}  // namespace editor
