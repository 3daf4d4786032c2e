/*
 * Packs and unpacks three versions of a binary type header. The base class moves the leading
 * multi-byte fields by a list of widths, then calls PackTail or UnpackTail for the part each
 * version lays out differently: codes, single-byte fields, texts, or a table with trailing bytes.
 * Both directions must keep the same order, as the format has no field markers. A buffer that ends
 * early is not an error: reading stops and Unpack still returns S_OK.
 */
#include "media/TypeHeaders.h"

#include <algorithm>

namespace editor {

namespace {

constexpr int kTextCount = 4;

// Single-byte fields from `first` to `last`, read while they fit.
bool ReadSingles(ByteReader& reader, std::vector<std::uint32_t>& fields, int first, int last) {
  for (int field = first; field <= last; ++field) {
    if (!reader.Read(1, fields[field])) return false;
  }
  return true;
}

void WriteSingles(ByteWriter& writer, const std::vector<std::uint32_t>& fields, int first, int last) {
  for (int field = first; field <= last; ++field) writer.U8(fields[field]);
}

// N comes from the array, so a code is replaced whole or, when too few bytes are left, not at all.
template <std::size_t N>
bool ReadCode(ByteReader& reader, std::uint8_t (&code)[N]) {
  const std::uint8_t* bytes = reader.Bytes(N);
  if (bytes == nullptr) return false;
  std::copy(bytes, bytes + N, code);
  return true;
}

}  // namespace

// fieldCount may exceed the number of widths: the extra fields are single bytes that the version's
// tail moves. It must never be smaller, because Pack and Unpack index fields_ by width.
CTATypeHeader::CTATypeHeader(std::uint16_t version, std::vector<int> widths, int fieldCount)
    : version_(version), widths_(std::move(widths)), fields_(fieldCount, 0) {}

// PackTexts stores the length in one byte, hence the limit of 255. A longer text is refused and
// the old one stays. The index is not checked, so the caller must pass a valid one.
bool CTATypeHeader::SetText(int index, const std::string& text) {
  if (text.size() > 255) return false;
  texts_[index] = text;
  return true;
}

std::uint32_t CTATypeHeader::TextBytes() const {
  std::uint32_t bytes = 0;
  for (const std::string& text : texts_) bytes += static_cast<std::uint32_t>(text.size());
  return bytes;
}

void CTATypeHeader::PackTexts(ByteWriter& writer) const {
  for (const std::string& text : texts_) {
    writer.U8(static_cast<std::uint32_t>(text.size()));
    writer.Bytes(text.data(), text.size());
  }
}

bool CTATypeHeader::UnpackTexts(ByteReader& reader) {
  for (std::string& text : texts_) {
    std::uint8_t length = 0;
    // Reads ahead on a copy, so the real reader moves on only once both the length byte and the
    // whole text were there.
    ByteReader probe = reader;
    const std::uint8_t* bytes = probe.U8(length) ? probe.Bytes(length) : nullptr;
    if (bytes == nullptr) return false;
    text.assign(reinterpret_cast<const char*>(bytes), length);
    reader = probe;
  }
  return true;
}

HRESULT CTATypeHeader::Pack(std::uint8_t* buffer, std::uint32_t length) {
  // The writer gets no length, so this check is the only bound on what is written. GetSize must
  // therefore count every byte the tail adds.
  if (buffer == nullptr || length < GetSize()) return E_INVALIDARG;
  ByteWriter writer(buffer);
  for (std::size_t i = 0; i < widths_.size(); ++i) writer.Write(widths_[i], fields_[i]);
  PackTail(writer);
  return S_OK;
}

HRESULT CTATypeHeader::Unpack(const std::uint8_t* buffer, std::uint32_t length) {
  ResetAll();
  ByteReader reader(buffer, length);
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    // Fields after this one keep what ResetAll left in them, and the tail is not read.
    if (!reader.Read(widths_[i], fields_[i])) return S_OK;
  }
  return UnpackTail(reader);
}

void CTATypeHeader::Reset() {
  CKVChunk::Reset();
  std::fill(fields_.begin(), fields_.end(), 0);
  fields_[0] = kMagic;
  fields_[1] = version_;
  // Must come last: versions 4 and 5 set their header id among the fields, which the fill above
  // would wipe.
  ResetTail();
}

void CTATypeHeader::Free() {
  // Swapping with an empty string gives up the storage, which clear() may keep.
  for (std::string& text : texts_) std::string().swap(text);
}

// Version 3.

CTAHeaderV3::CTAHeaderV3() : CTATypeHeader(3, {4, 2, 2, 2, 4, 4, 4}, kDataLength + 1) { Reset(); }

// Leaves out the first tail byte and returns the number of bytes copied; out must have room for
// them.
int CTAHeaderV3::GetCodecCode(std::uint8_t* out) const {
  std::copy(tail_ + 1, tail_ + kTailSize, out);
  return kTailSize - 1;
}

// This version keeps no second code, so the answer is fixed: 5 bytes, with the closing zero
// counted.
int CTAHeaderV3::GetSecondCode(std::uint8_t* out) const {
  static constexpr std::uint8_t kInt3[] = {'I', 'n', 't', '3', 0};
  std::copy(kInt3, kInt3 + sizeof kInt3, out);
  return sizeof kInt3;
}

void CTAHeaderV3::SetTail(const std::uint8_t (&tail)[kTailSize]) { std::copy(tail, tail + kTailSize, tail_); }

void CTAHeaderV3::PackTail(ByteWriter& writer) const {
  PackTexts(writer);
  writer.Bytes(tail_, kTailSize);
}

HRESULT CTAHeaderV3::UnpackTail(ByteReader& reader) {
  if (UnpackTexts(reader)) ReadCode(reader, tail_);
  return S_OK;
}

void CTAHeaderV3::ResetTail() { std::fill(tail_, tail_ + kTailSize, 0); }

// Version 4.

CTAHeaderV4::CTAHeaderV4()
    : CTATypeHeader(4, {4, 2, 2, 4, 4, 2, 2, 2, 2, 4, 4, 4, 4, 2, 2, 4, 4, 2, 2}, kSingle68 + 1) {
  // Called here and not in the base constructor, where ResetTail would not yet reach this class's
  // version.
  Reset();
}

int CTAHeaderV4::GetCodecCode(std::uint8_t* out) const {
  std::copy(codec_, codec_ + 5, out);
  return 5;
}

int CTAHeaderV4::GetSecondCode(std::uint8_t* out) const {
  std::copy(second_, second_ + 5, out);
  return 5;
}

void CTAHeaderV4::SetCodes(const std::uint8_t (&second)[5], const std::uint8_t (&codec)[5]) {
  std::copy(second, second + 5, second_);
  std::copy(codec, codec + 5, codec_);
}

void CTAHeaderV4::PackTail(ByteWriter& writer) const {
  writer.Bytes(second_, 5);
  writer.Bytes(codec_, 5);
  WriteSingles(writer, fields_, kInterleaved, kSingle68);
  PackTexts(writer);
}

HRESULT CTAHeaderV4::UnpackTail(ByteReader& reader) {
  // The texts come last here, while version 3 has them before its code. Each step runs only if the
  // one before it got all its bytes.
  if (ReadCode(reader, second_) && ReadCode(reader, codec_) && ReadSingles(reader, fields_, kInterleaved, kSingle68)) {
    UnpackTexts(reader);
  }
  return S_OK;
}

void CTAHeaderV4::ResetTail() {
  fields_[kHeaderId] = FourCC(".ta4");
  fields_[kHeaderVersion] = 4;
  std::fill(second_, second_ + 5, 0);
  std::fill(codec_, codec_ + 5, 0);
}

// Version 5.

CTAHeaderV5::CTAHeaderV5()
    : CTATypeHeader(5, {4, 2, 2, 4, 4, 2, 2, 2, 2, 4, 4, 4, 4, 2, 2, 2, 4, 4, 4, 2, 2}, kTableFlag + 1) {
  Reset();
}

// Gives 0 without the table flag and -1 when the flag is set but the divisor is 0. The division
// drops its remainder before the multiplication: 10 / 4 * 2 gives 4, not 5.
std::int64_t CTAHeaderV5::TableEntries() const {
  if (GetField(kTableFlag) == 0) return 0;
  if (GetField(kTableDivisor) == 0) return -1;
  return std::int64_t(GetField(kTableDividend) / GetField(kTableDivisor)) * GetField(kTableFactor);
}

std::uint32_t CTAHeaderV5::GetSize() const {
  const std::int64_t entries = std::max<std::int64_t>(TableEntries(), 0);
  // 78 covers the 62 bytes of the listed widths, 8 code bytes, the single-byte fields and the
  // 4-byte length before the trailing bytes. Each table entry adds 2.
  const std::int64_t size = 78 + std::int64_t(trailing_.size()) + 2 * entries;
  // Capped rather than wrapped, so a huge table cannot pass Pack's length check with a small size.
  return static_cast<std::uint32_t>(std::min<std::int64_t>(size, UINT32_MAX));
}

HRESULT CTAHeaderV5::Pack(std::uint8_t* buffer, std::uint32_t length) {
  // Tested first, because GetSize counts an undefined table as empty.
  return TableEntries() < 0 ? E_INVALIDARG : CTATypeHeader::Pack(buffer, length);
}

int CTAHeaderV5::GetCodecCode(std::uint8_t* out) const {
  std::copy(codec_, codec_ + 4, out);
  return 4;
}

int CTAHeaderV5::GetSecondCode(std::uint8_t* out) const {
  std::copy(second_, second_ + 4, out);
  return 4;
}

void CTAHeaderV5::SetCodes(const std::uint8_t (&second)[4], const std::uint8_t (&codec)[4]) {
  std::copy(second, second + 4, second_);
  std::copy(codec, codec + 4, codec_);
}

void CTAHeaderV5::Free() {
  std::vector<std::uint16_t>().swap(table_);
  std::vector<std::uint8_t>().swap(trailing_);
  CTATypeHeader::Free();
}

// The fields decide how many entries are written, not table_, so entries beyond that count are
// dropped and the size agrees with GetSize.
void CTAHeaderV5::PackTail(ByteWriter& writer) const {
  writer.Bytes(second_, 4);
  writer.Bytes(codec_, 4);
  WriteSingles(writer, fields_, kSingle70, kTableFlag);
  // Entries the table does not hold are written as 0.
  for (std::int64_t i = 0; i < TableEntries(); ++i) writer.U16(static_cast<std::size_t>(i) < table_.size() ? table_[i] : 0);
  writer.U32(static_cast<std::uint32_t>(trailing_.size()));
  writer.Bytes(trailing_.data(), trailing_.size());
}

HRESULT CTAHeaderV5::UnpackTail(ByteReader& reader) {
  if (!ReadCode(reader, second_) || !ReadCode(reader, codec_) || !ReadSingles(reader, fields_, kSingle70, kTableFlag)) {
    return S_OK;
  }
  const std::int64_t entries = TableEntries();
  // A table flag without a divisor leaves the table's size undefined.
  if (entries < 0) return E_INVALIDARG;
  // Counted against the bytes that are there before anything is taken.
  if (std::uint64_t(entries) * 2 > reader.Remaining()) return S_OK;
  table_.resize(static_cast<std::size_t>(entries));
  // These reads cannot run short, as the remaining bytes were checked above.
  for (std::uint16_t& entry : table_) reader.U16(entry);
  std::uint32_t length = 0;
  if (!reader.U32(length)) return S_OK;
  // A length that runs past the buffer leaves trailing_ as it was.
  if (const std::uint8_t* bytes = reader.Bytes(length)) trailing_.assign(bytes, bytes + length);
  return S_OK;
}

void CTAHeaderV5::ResetTail() {
  fields_[kHeaderId] = FourCC(".ta5");
  std::fill(second_, second_ + 4, 0);
  std::fill(codec_, codec_ + 4, 0);
}

}  // namespace editor
