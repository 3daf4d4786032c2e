/*
 * Turns a stream description whose type-specific data holds a logical-stream record into bytes and
 * back, and gives access to the named properties in that record. The parsed form in record_ is the
 * one that counts: Pack serialises it into the base class's typeSpecific_ just for the base Pack,
 * and Unpack lets the base fill typeSpecific_, parses it and empties it again. The setters end in
 * UpdateRecordSize, so that GetSize is right before a buffer is allocated. Properties can also
 * travel to and from a property list, with the numbers, buffers and texts handled as separate
 * kinds.
 */
#include "media/LogicalStream.h"

#include <algorithm>
#include <cstring>

#include "core/com/InterfacePtr.h"
#include "media/EditorByteBuffer.h"
#include "media/PropertyListObject.h"

namespace editor {

namespace {

// The bytes around a version 0 property's name and value: size 4, version 2, name length 1, type 4
// and value length 2, which makes 13. SerialiseRecord writes exactly these fields.
constexpr std::uint32_t kPropertyFixedSize = 13;
constexpr std::uint32_t kPropertyHeadSize = 6;  // size and version
constexpr const char kRuleBook[] = "ASMRuleBook";

// The size as written in the record, counting the size field itself. A nine-byte name with a
// six-byte value takes 13 + 9 + 6 = 28 bytes.
std::uint32_t PropertySize(const LogicalStreamProperty& property) {
  return kPropertyFixedSize + static_cast<std::uint32_t>(property.name.size() + property.value.size());
}

}  // namespace

// Counts the record by record_.size, because typeSpecific_ is emptied again after each Pack and
// Unpack.
std::uint32_t CKVLogicalStream::GetSize() const { return SizeWithoutTypeData() + record_.size; }

// Has to follow each change to the record, since SerialiseRecord allocates its buffer from
// record_.size and writes into it through a bare pointer.
void CKVLogicalStream::UpdateRecordSize() {
  // A record of another version is written as its size and version alone, so six bytes is its
  // whole size.
  if (record_.version != 0) {
    record_.size = kPropertyHeadSize;
    UpdateSize();
    return;
  }
  // Twelve bytes are fixed: the size (4), the version (2) and the counts of streams, rules and
  // properties (2 each). A stream adds 6 for its number and offset, a rule adds 2. Two streams and
  // three rules without properties come to 12 + 12 + 6 = 30.
  std::uint32_t size = 12 + 6 * static_cast<std::uint32_t>(record_.streamNumbers.size()) +
                       2 * static_cast<std::uint32_t>(record_.ruleToStream.size());
  for (const LogicalStreamProperty& property : record_.properties) {
    size += property.version == 0 ? PropertySize(property) : kPropertyHeadSize;
  }
  record_.size = size;
  UpdateSize();
}

// Expects record_.size to be current, as Pack ensures by calling UpdateRecordSize first. The
// result is cut to what the writer really wrote.
std::vector<std::uint8_t> CKVLogicalStream::SerialiseRecord() const {
  std::vector<std::uint8_t> bytes(record_.size);
  ByteWriter writer(bytes.data());
  writer.U32(record_.size);
  writer.U16(record_.version);
  if (record_.version != 0) {
    bytes.resize(writer.Position());
    return bytes;
  }
  writer.U16(static_cast<std::uint32_t>(record_.streamNumbers.size()));
  for (std::uint16_t number : record_.streamNumbers) writer.U16(number);
  // The offsets follow as a block after all the numbers, not in pairs, and without a count of
  // their own. Both lists must therefore have the same length.
  for (std::uint32_t offset : record_.dataOffsets) writer.U32(offset);
  writer.U16(static_cast<std::uint32_t>(record_.ruleToStream.size()));
  for (std::uint16_t stream : record_.ruleToStream) writer.U16(stream);
  writer.U16(static_cast<std::uint32_t>(record_.properties.size()));
  for (const LogicalStreamProperty& property : record_.properties) {
    // Must choose between the full and the head size just as UpdateRecordSize does, or the total
    // would not match the bytes written.
    writer.U32(property.version == 0 ? PropertySize(property) : kPropertyHeadSize);
    writer.U16(property.version);
    if (property.version != 0) continue;
    writer.U8(static_cast<std::uint32_t>(property.name.size()));
    writer.Bytes(property.name.data(), property.name.size());
    writer.U32(property.type);
    writer.U16(static_cast<std::uint32_t>(property.value.size()));
    writer.Bytes(property.value.data(), property.value.size());
  }
  bytes.resize(writer.Position());
  return bytes;
}

// The steps depend on their order: the size first, then the bytes made from it, then the base
// Pack, which copies typeSpecific_ behind its own fields. The bytes are dropped whether or not the
// base succeeded, and UpdateSize runs once more after that change.
HRESULT CKVLogicalStream::Pack(std::uint8_t* buffer, std::uint32_t length) {
  UpdateRecordSize();
  typeSpecific_ = SerialiseRecord();
  const HRESULT result = CKVMediaProperties::Pack(buffer, length);
  // Swapping with a temporary gives the memory back, which clear() need not do.
  std::vector<std::uint8_t>().swap(typeSpecific_);
  UpdateSize();
  return result;
}

HRESULT CKVLogicalStream::Unpack(const std::uint8_t* buffer, std::uint32_t length) {
  const HRESULT result = CKVMediaProperties::Unpack(buffer, length);
  if (FAILED(result) || typeSpecific_.empty()) return result;
  const HRESULT parsed = ParseRecord(typeSpecific_);
  std::vector<std::uint8_t>().swap(typeSpecific_);
  // Replaces the size declared in the file by the one computed from what was parsed, so a record
  // cut short gets a size that fits its remaining content.
  UpdateRecordSize();
  return parsed;
}

// Damage is not reported: parsing stops where the data ends, what was read up to there is kept,
// and the result is S_OK.
HRESULT CKVLogicalStream::ParseRecord(const std::vector<std::uint8_t>& data) {
  ByteReader reader(data.data(), data.size());
  LogicalStreamData record;
  // With another version, or with fewer than six bytes, only the size and version are kept, and
  // the layout behind them is not interpreted.
  if (!reader.U32(record.size) || !reader.U16(record.version) || record.version != 0) {
    record_ = std::move(record);
    return S_OK;
  }
  // Every count is checked against the bytes that are there before it is used.
  std::uint16_t streams = 0;
  // One check covers both lists, six bytes a stream: a count of 3 needs 18 bytes. After it, the
  // reads in the two loops below have their bytes.
  if (reader.U16(streams) && reader.Fits(6u * streams)) {
    record.streamNumbers.resize(streams);
    record.dataOffsets.resize(streams);
    for (std::uint16_t& number : record.streamNumbers) reader.U16(number);
    for (std::uint32_t& offset : record.dataOffsets) reader.U32(offset);
    std::uint16_t rules = 0;
    if (reader.U16(rules) && reader.Fits(2u * rules)) {
      record.ruleToStream.resize(rules);
      for (std::uint16_t& stream : record.ruleToStream) reader.U16(stream);
      std::uint16_t count = 0;
      if (reader.U16(count)) {
        // The count alone could ask for 65535 entries. Each property takes at least six bytes, so
        // 60 remaining bytes reserve room for no more than 10.
        record.properties.reserve(std::min<std::size_t>(count, reader.Remaining() / kPropertyHeadSize));
        for (std::uint16_t i = 0; i < count; ++i) {
          LogicalStreamProperty property;
          if (!reader.U32(property.size) || !reader.U16(property.version)) break;
          if (property.version == 0) {
            std::uint8_t nameLength = 0;
            const std::uint8_t* name = reader.U8(nameLength) ? reader.Bytes(nameLength) : nullptr;
            std::uint16_t valueLength = 0;
            const std::uint8_t* value =
                name != nullptr && reader.U32(property.type) && reader.U16(valueLength) ? reader.Bytes(valueLength) : nullptr;
            // A property whose name or value is cut off is dropped together with the rest, while
            // the complete ones before it stay.
            if (value == nullptr) break;
            property.name.assign(reinterpret_cast<const char*>(name), nameLength);
            property.value.assign(value, value + valueLength);
          }
          // Properties of another version are kept too, with just their size and version, which is
          // the form SerialiseRecord writes them in.
          record.properties.push_back(std::move(property));
        }
      }
    }
  }
  record_ = std::move(record);
  return S_OK;
}

// Extends the base text by the physical streams. The properties are not listed here;
// tools::DescribeStreamData prints them.
CRefString CKVLogicalStream::Dump() {
  CRefString text = CKVMediaProperties::Dump();
  CRefString line;
  auto add = [&text](const CRefString& line) {
    text += line;
    text.AppendNewLine();
  };
  add("Logical Stream Data");
  line.Format("Object size: %lu", static_cast<unsigned long>(record_.size));
  add(line);
  line.Format("Object version: %u", record_.version);
  add(line);
  line.Format("Physical stream count: %u", static_cast<unsigned>(record_.streamNumbers.size()));
  add(line);
  add("Physical stream numbers and offsets:");
  add("");
  for (std::size_t i = 0; i < record_.streamNumbers.size(); ++i) {
    line.Format("Stream number %ld starting at %ld", static_cast<long>(record_.streamNumbers[i]),
                static_cast<long>(record_.dataOffsets[i]));
    add(line);
  }
  return text;
}

void CKVLogicalStream::Reset() {
  CKVMediaProperties::Reset();
  record_ = LogicalStreamData();
}

void CKVLogicalStream::Free() {
  record_ = LogicalStreamData();
  CKVMediaProperties::Free();
}

HRESULT CKVLogicalStream::SetMimeType(const char* mimeType) {
  if (mimeType == nullptr) return E_INVALIDARG;
  // The prefix is added only where it is missing, so a type read back from a header can be set
  // again unchanged. The prefix counts toward the 255 characters the base class accepts.
  if (std::strncmp(mimeType, kPrefix, sizeof kPrefix - 1) == 0) return CKVMediaProperties::SetMimeType(mimeType);
  return CKVMediaProperties::SetMimeType((std::string(kPrefix) + mimeType).c_str());
}

// Hands out the address of the member, not a copy, so the object keeps ownership. Changes made
// through the pointer reach record_.size at the next UpdateRecordSize, at the latest in Pack.
HRESULT CKVLogicalStream::GetLogicalStreamData(LogicalStreamData** data) {
  if (data != nullptr) *data = &record_;
  return S_OK;
}

// Gives null for an index out of range. The pointer holds only until the properties change, since
// adding one may move them all.
const LogicalStreamProperty* CKVLogicalStream::GetPropertyAt(int index) const {
  return index >= 0 && index < GetPropertyCount() ? &record_.properties[index] : nullptr;
}

// Names are compared exactly, case included. If a parsed record holds a name twice, the first one
// is found.
const LogicalStreamProperty* CKVLogicalStream::FindProperty(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const LogicalStreamProperty& property : record_.properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

// Replaces the property of that name, whatever its type was, or appends a new one. The limits come
// from the record's layout: the name length is stored in one byte and the value length in two. A
// null value is accepted only with length 0 and stores an empty value.
HRESULT CKVLogicalStream::SetProperty(const char* name, std::uint32_t type, const void* value, std::uint32_t length) {
  if (name == nullptr || std::strlen(name) > 255 || length > 0xFFFF || (value == nullptr && length != 0)) {
    return E_INVALIDARG;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(value);
  // FindProperty is const for the getters' sake; casting that away is allowed here because this
  // method is not const.
  auto* property = const_cast<LogicalStreamProperty*>(FindProperty(name));
  if (property == nullptr) {
    record_.properties.emplace_back();
    property = &record_.properties.back();
    property->name = name;
  }
  property->type = type;
  property->value.assign(bytes, bytes + length);
  property->size = PropertySize(*property);
  UpdateRecordSize();
  return S_OK;
}

HRESULT CKVLogicalStream::SetPropertyULONG32(const char* name, std::uint32_t value) {
  std::uint8_t bytes[4];
  ByteWriter(bytes).U32(value);
  return SetProperty(name, LogicalStreamProperty::kNumber, bytes, sizeof bytes);
}

// The buffer size is checked before the type, so a small buffer gives KV_E_BUFFER_TOO_SMALL even
// when the type is wrong as well. The length of the value is not returned.
HRESULT CKVLogicalStream::GetProperty(const char* name, std::uint32_t type, std::uint32_t bufferSize, void* buffer) const {
  const LogicalStreamProperty* property = FindProperty(name);
  if (property == nullptr) return KV_E_PROPERTY_NOT_FOUND;
  if ((bufferSize & 0xFFFF) < property->value.size()) return KV_E_BUFFER_TOO_SMALL;
  if (property->type != type) return KV_E_PROPERTY_TYPE;
  if (buffer == nullptr) return E_POINTER;
  if (!property->value.empty()) std::memcpy(buffer, property->value.data(), property->value.size());
  return S_OK;
}

HRESULT CKVLogicalStream::GetPropertyULONG32(const char* name, std::uint32_t* value) const {
  // Zeroed first, so a stored value shorter than four bytes reads as if padded with zero bytes. A
  // longer one fails in GetProperty, and value stays untouched.
  std::uint8_t bytes[4] = {};
  const HRESULT result = GetProperty(name, LogicalStreamProperty::kNumber, sizeof bytes, bytes);
  if (SUCCEEDED(result) && value != nullptr) *value = ReadU32At(bytes);
  return result;
}

// Builds the list aside and hands it over at the end, so a failure on the way leaves *out null.
// Properties of other types and the rule book text are left out, as are numbers stored in more
// than four bytes.
HRESULT CKVLogicalStream::ExportProperties(IKSOPropertyList** out) const {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  InterfacePtr<IKSOPropertyList> list;
  const HRESULT created = CreatePropertyList(list.Receive());
  if (FAILED(created)) return created;
  for (const LogicalStreamProperty& property : record_.properties) {
    const char* name = property.name.c_str();
    if (property.type == LogicalStreamProperty::kNumber) {
      std::uint32_t value = 0;
      if (SUCCEEDED(GetPropertyULONG32(name, &value))) list->SetPropertyULONG32(name, value);
      continue;
    }
    if (property.type != LogicalStreamProperty::kBuffer && property.type != LogicalStreamProperty::kText) continue;
    if (property.type == LogicalStreamProperty::kText && property.name == kRuleBook) continue;
    InterfacePtr<IKSOBuffer> buffer;
    const HRESULT copied = ByteBuffer::CreateCopy(property.value.data(), static_cast<ULONG>(property.value.size()), buffer.Receive());
    if (FAILED(copied)) return copied;
    if (property.type == LogicalStreamProperty::kBuffer) {
      list->SetPropertyBuffer(name, buffer.Get());
    } else {
      list->SetPropertyCString(name, buffer.Get());
    }
  }
  return list.CopyTo(out);
}

void CKVLogicalStream::ClearProperties() {
  record_.properties.clear();
  UpdateRecordSize();
}

void CKVLogicalStream::SetPhysicalStreams(std::vector<std::uint16_t> numbers, std::vector<std::uint32_t> offsets) {
  // The numbers decide the length: missing offsets become 0 and surplus ones are dropped. Three
  // numbers with one offset get two zeros.
  offsets.resize(numbers.size());
  record_.streamNumbers = std::move(numbers);
  record_.dataOffsets = std::move(offsets);
  UpdateRecordSize();
}

// Merges the list into the record unless clearFirst is set. Since SetProperty matches by name
// alone and the kinds are read in the order numbers, buffers, texts, a name present in several
// kinds ends up with the last of them.
HRESULT CKVLogicalStream::ImportProperties(IKSOPropertyList* list, int clearFirst, int skipRuleBook) {
  if (list == nullptr) return E_POINTER;
  // Holds the list for as long as it is being walked.
  InterfacePtr<IKSOPropertyList> held(list);
  if (clearFirst != 0) ClearProperties();
  const char* name = nullptr;
  ULONG32 number = 0;
  for (HRESULT r = list->GetFirstPropertyULONG32(&name, &number); SUCCEEDED(r);
       r = list->GetNextPropertyULONG32(&name, &number)) {
    SetPropertyULONG32(name, number);
  }
  // Buffers and texts take their bytes as they stand.
  auto takeBuffers = [&](auto first, auto next, std::uint32_t type) {
    IKSOBuffer* buffer = nullptr;
    for (HRESULT r = (list->*first)(&name, &buffer); SUCCEEDED(r); r = (list->*next)(&name, &buffer)) {
      // Takes over the reference the enumeration handed out, so it is released on each turn, also
      // when the rule book is skipped.
      InterfacePtr<IKSOBuffer> value = InterfacePtr<IKSOBuffer>::Adopt(buffer);
      if (type == LogicalStreamProperty::kText && skipRuleBook != 0 && std::strcmp(name, kRuleBook) == 0) continue;
      BYTE* bytes = nullptr;
      ULONG size = 0;
      if (buffer != nullptr && SUCCEEDED(buffer->Get(&bytes, &size))) SetProperty(name, type, bytes, size);
    }
  };
  takeBuffers(&IKSOPropertyList::GetFirstPropertyBuffer, &IKSOPropertyList::GetNextPropertyBuffer,
              LogicalStreamProperty::kBuffer);
  takeBuffers(&IKSOPropertyList::GetFirstPropertyCString, &IKSOPropertyList::GetNextPropertyCString,
              LogicalStreamProperty::kText);
  return S_OK;
}

}  // namespace editor
