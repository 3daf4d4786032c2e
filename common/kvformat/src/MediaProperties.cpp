/*
 * Reads, writes and prints the chunk that describes one stream: its number, a row of 32-bit
 * figures, a name, a MIME type and a block of type-specific bytes. Pack and Unpack walk the same
 * layout, with each variable block behind its own length, and the setters keep the texts short
 * enough for those lengths. Unpack accepts data cut short and keeps what it got; IsComplete is the
 * separate test for whether everything is there. The typed variant adds a header object built from
 * the type-specific bytes when it is first asked for.
 */
#include "media/MediaProperties.h"

#include <cstring>

#include "media/ChunkFactory.h"

namespace editor {

// Walks the lengths without storing anything. Unpack returns S_OK for truncated data too, so its
// result cannot answer this question.
bool CKVMediaProperties::IsComplete(const std::uint8_t* buffer, std::uint32_t length) {
  ByteReader reader(buffer, length);
  std::uint8_t nameLength = 0;
  std::uint8_t mimeLength = 0;
  std::uint32_t dataLength = 0;
  // The 40 bytes are all that Unpack reads before the name length: the chunk header, the two-byte
  // stream number and the seven 32-bit figures.
  return reader.Skip(40) && reader.U8(nameLength) && reader.Skip(nameLength) && reader.U8(mimeLength) &&
         reader.Skip(mimeLength) && reader.U32(dataLength) && reader.Skip(dataLength);
}

// Leaves the type-specific data out so that CKVLogicalStream can add the size of its record
// instead. kFixedSize has to cover what Pack writes besides the three variable blocks, their
// length fields included.
std::uint32_t CKVMediaProperties::SizeWithoutTypeData() const {
  return kFixedSize + static_cast<std::uint32_t>(streamName_.size() + mimeType_.size());
}

std::uint32_t CKVMediaProperties::GetSize() const {
  return SizeWithoutTypeData() + static_cast<std::uint32_t>(typeSpecific_.size());
}

// A null buffer gives E_INVALIDARG and a short one E_FAIL, both before anything is written.
HRESULT CKVMediaProperties::Pack(std::uint8_t* buffer, std::uint32_t length) {
  UpdateSize();
  if (buffer == nullptr) return E_INVALIDARG;
  if (length < GetSize()) return E_FAIL;
  ByteWriter writer(buffer);
  PackHeader(writer);
  // Other versions consist of the header alone, which is also where Unpack stops for them.
  if (objectVersion_ != 0) return S_OK;
  writer.U16(streamNumber_);
  for (std::uint32_t number : numbers_) writer.U32(number);
  // The length has one byte, which is why SetStreamName and SetMimeType refuse more than 255
  // characters.
  writer.U8(static_cast<std::uint32_t>(streamName_.size()));
  writer.Bytes(streamName_.data(), streamName_.size());
  writer.U8(static_cast<std::uint32_t>(mimeType_.size()));
  writer.Bytes(mimeType_.data(), mimeType_.size());
  writer.U32(static_cast<std::uint32_t>(typeSpecific_.size()));
  writer.Bytes(typeSpecific_.data(), typeSpecific_.size());
  return S_OK;
}

// A length of 0 leaves the object as it was. Otherwise the old content is reset first, and fields
// the data does not reach keep their reset values, with S_OK as the result.
HRESULT CKVMediaProperties::Unpack(const std::uint8_t* buffer, std::uint32_t length) {
  if (buffer == nullptr) return E_INVALIDARG;
  if (length == 0) return S_OK;
  ResetAll();
  ByteReader reader(buffer, length);
  if (!UnpackHeader(reader) || objectVersion_ != 0 || !reader.U16(streamNumber_)) return S_OK;
  for (std::uint32_t& number : numbers_) {
    if (!reader.U32(number)) return S_OK;
  }
  // Each block only when its declared length fits in what is left.
  std::uint8_t nameLength = 0;
  const std::uint8_t* name = reader.U8(nameLength) ? reader.Bytes(nameLength) : nullptr;
  if (name == nullptr) return S_OK;
  streamName_.assign(reinterpret_cast<const char*>(name), nameLength);
  std::uint8_t mimeLength = 0;
  const std::uint8_t* mime = reader.U8(mimeLength) ? reader.Bytes(mimeLength) : nullptr;
  if (mime == nullptr) return S_OK;
  mimeType_.assign(reinterpret_cast<const char*>(mime), mimeLength);
  std::uint32_t dataLength = 0;
  const std::uint8_t* data = reader.U32(dataLength) ? reader.Bytes(dataLength) : nullptr;
  // If the declared length exceeds what is left, the block stays empty and is not filled in part.
  if (data != nullptr) typeSpecific_.assign(data, data + dataLength);
  return S_OK;
}

CRefString CKVMediaProperties::Dump() {
  CRefString text;
  CRefString line;
  auto add = [&text](const CRefString& line) {
    text += line;
    text.AppendNewLine();
  };
  add("Object ID:\tKV_MEDIA_PROPERTIES_OBJECT (MDPR)");
  line.Format("Object version: %u", objectVersion_);
  add(line);
  line.Format("Object size: %lu", static_cast<unsigned long>(objectSize_));
  add(line);
  line.Format("Stream number: %u", streamNumber_);
  add(line);
  static constexpr const char* kLabels[kNumberCount] = {
      "Maximum bit rate", "Average bit rate", "Maximum packet size", "Average packet size",
      "Start time", "Preroll", "Duration",
  };
  for (int i = 0; i < kNumberCount; ++i) {
    line.Format("%s: %lu", kLabels[i], static_cast<unsigned long>(numbers_[i]));
    add(line);
  }
  add(CRefString("Stream name: ") + CRefString(streamName_.data(), static_cast<int>(streamName_.size())));
  add(CRefString("MIME type: ") + GetMimeType());
  line.Format("Type specific data size: %lu", static_cast<unsigned long>(typeSpecific_.size()));
  add(line);
  return text;
}

// Covers the fixed fields only; the texts and the type-specific data are released by Free.
void CKVMediaProperties::Reset() {
  ResetHeader(FourCC("MDPR"), kFixedSize);
  streamNumber_ = 0;
  std::fill(std::begin(numbers_), std::end(numbers_), 0);
}

void CKVMediaProperties::Free() {
  // Swapping with empty temporaries releases the memory at once, where clear() may keep it.
  std::string().swap(streamName_);
  std::string().swap(mimeType_);
  std::vector<std::uint8_t>().swap(typeSpecific_);
}

HRESULT CKVMediaProperties::SetMimeType(const char* mimeType) {
  if (mimeType == nullptr || std::strlen(mimeType) > 255) return E_INVALIDARG;
  mimeType_ = mimeType;
  UpdateSize();
  return S_OK;
}

HRESULT CKVMediaProperties::SetStreamName(const std::string& name) {
  if (name.size() > 255) return E_INVALIDARG;
  streamName_ = name;
  UpdateSize();
  return S_OK;
}

void CKVMediaProperties::SetTypeSpecificData(const std::uint8_t* data, std::uint32_t length) {
  // A null pointer counts as no data whatever the length says, so the range below is empty and the
  // block is cleared.
  if (data == nullptr) length = 0;
  typeSpecific_.assign(data, data + length);
  UpdateSize();
}

CRefString CKVTypedMediaProperties::Dump() {
  CRefString text = CKVMediaProperties::Dump();
  CTATypeHeader* header = nullptr;
  if (SUCCEEDED(GetTypeHeader(&header))) text += header->Dump();
  return text;
}

void CKVTypedMediaProperties::Free() {
  // The header was built from the bytes that go away here; dropping it makes GetTypeHeader build a
  // new one from the next data.
  typeHeader_.reset();
  CKVMediaProperties::Free();
}

// Builds the header at the first call and returns that same object until Free, without looking at
// typeSpecific_ again. It stays owned by this object, so the caller must not delete it. With a
// null pointer the call only makes sure that the header exists.
HRESULT CKVTypedMediaProperties::GetTypeHeader(CTATypeHeader** header) {
  if (!typeHeader_) typeHeader_.reset(CreateTypeHeader(typeSpecific_.data(), static_cast<std::uint32_t>(typeSpecific_.size())));
  if (header != nullptr) *header = typeHeader_.get();
  return typeHeader_ ? S_OK : E_OUTOFMEMORY;
}

}  // namespace editor
