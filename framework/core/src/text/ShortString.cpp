/*
 * Stores a string in a small byte array: up to 7 characters inline, longer text in a heap block
 * that copies share through a count. The marker byte tells the two forms apart and, for inline
 * text, also gives the length. Code that writes to the text first makes sure the block has a
 * single owner, through MakeUnique or a new block. Searching goes through the Dbcs functions, so a
 * byte inside a double-byte character is not taken for a match.
 */
#include "core/text/ShortString.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <utility>

#include "core/text/Dbcs.h"

namespace {

using Byte = unsigned char;
// The count is a single byte; a copy that would take it past this value gets a block of its own.
constexpr Byte kMaxShares = 255;

// The count lives in the byte just before the text, so a text pointer is enough to reach it.
Byte& ShareCount(char* heapText) { return reinterpret_cast<Byte*>(heapText)[-1]; }

// A text's length, or one past the limit for any longer text, so that it is
// refused without counting on to its end as an int.
int CappedLength(const char* text) {
  return static_cast<int>(std::min<size_t>(std::strlen(text), ShortString::kMaxLength + 1));
}

}  // namespace

ShortString::ShortString(const char* text) : ShortString(text, -1) {}

ShortString::ShortString(const char* text, int length) {
  Reset();
  if (text == nullptr) return;
  // Length -1 means NUL-terminated text. Text over the limit is not cut: Assign refuses it and the
  // string stays empty.
  Assign(text, length == -1 ? CappedLength(text) : length);
}

ShortString::ShortString(char c, int count) {
  Reset();
  if (count <= 0) return;
  if (char* buffer = GetBuffer(count)) {
    std::memset(buffer, c, count);
    ReleaseBuffer(count);
  }
}

ShortString::ShortString(const ShortString& other) {
  // Sharing copies the raw bytes, pointer included, and then counts the new owner. The count is
  // not atomic, so strings that share a block belong on one thread.
  if (other.IsHeap() && ShareCount(other.HeapText()) < kMaxShares) {
    std::memcpy(raw_, other.raw_, kSize);
    ++ShareCount(HeapText());
  } else {
    Reset();
    Assign(other.c_str(), other.GetLength());
  }
}

ShortString::ShortString(ShortString&& other) noexcept {
  std::memcpy(raw_, other.raw_, kSize);
  // The block changes owner without a change to its count, so the source must forget it.
  other.Reset();
}

ShortString& ShortString::operator=(const ShortString& other) {
  // The copy is complete before the old content is dropped, and the move assignment then takes it
  // over.
  if (this != &other) *this = ShortString(other);
  return *this;
}

ShortString& ShortString::operator=(ShortString&& other) noexcept {
  if (this != &other) {
    Clear();
    std::memcpy(raw_, other.raw_, kSize);
    other.Reset();
  }
  return *this;
}

ShortString& ShortString::operator=(const char* text) { return *this = ShortString(text); }

ShortString& ShortString::operator+=(const ShortString& other) {
  Append(other.c_str(), other.GetLength());
  return *this;
}

ShortString& ShortString::operator+=(const char* text) {
  if (text != nullptr) Append(text, CappedLength(text));
  return *this;
}

ShortString& ShortString::operator+=(char c) {
  Append(&c, 1);
  return *this;
}

ShortString operator+(const ShortString& left, const ShortString& right) {
  ShortString result(left);
  result += right;
  return result;
}

ShortString operator+(const ShortString& left, const char* right) {
  ShortString result(left);
  result += right;
  return result;
}

int ShortString::GetLength() const {
  // The heap length is a 24-bit little-endian number in bytes 4 to 6: 300 is stored as 44, 1, 0.
  if (IsHeap()) return raw_[4] | raw_[5] << 8 | raw_[6] << 16;
  // For inline text the marker holds the unused capacity: "ab" leaves 5, and 7 - 5 gives the
  // length 2.
  return kInlineCapacity - raw_[kMarkerByte];
}

const char* ShortString::c_str() const {
  return IsHeap() ? HeapText() : reinterpret_cast<const char*>(raw_);
}

int ShortString::Find(char c) const {
  const char* hit = DbcsStrChr(c_str(), c);
  return hit != nullptr ? static_cast<int>(hit - c_str()) : -1;
}

int ShortString::ReverseFind(char c) const {
  const char* hit = DbcsStrRChr(c_str(), c);
  return hit != nullptr ? static_cast<int>(hit - c_str()) : -1;
}

int ShortString::Find(const char* text) const {
  const char* hit = FindSubstringMB(c_str(), text);
  return hit != nullptr ? static_cast<int>(hit - c_str()) : -1;
}

ShortString ShortString::Left(int count) const {
  return ShortString(c_str(), std::clamp(count, 0, GetLength()));
}

ShortString ShortString::Right(int count) const {
  const int length = GetLength();
  count = std::clamp(count, 0, length);
  return ShortString(c_str() + length - count, count);
}

ShortString ShortString::Mid(unsigned start, unsigned count) const {
  const unsigned length = static_cast<unsigned>(GetLength());
  // Clamping start first keeps length - start from wrapping below zero.
  start = std::min(start, length);
  count = std::min(count, length - start);
  return ShortString(c_str() + start, static_cast<int>(count));
}

ShortString ShortString::Mid(unsigned start) const { return Mid(start, static_cast<unsigned>(kMaxLength)); }

char* ShortString::GetBuffer(int minLength) {
  if (minLength > kMaxLength) return nullptr;
  const int length = GetLength();
  if (length < minLength) {
    // A block's capacity is not stored, so a heap string shorter than minLength gets a new block
    // even if the old one had room.
    if (IsHeap() || minLength > kInlineCapacity) Reallocate(minLength);
  } else {
    // The caller may write through the returned pointer, so a shared block is copied first.
    MakeUnique();
  }
  return Text();
}

void ShortString::ReleaseBuffer(int length) {
  // Follows GetBuffer, with no copy of the string made in between: a block that became shared is
  // copied here only up to the old length. A negative length means up to the first NUL.
  MakeUnique();
  if (length < 0) length = static_cast<int>(std::strlen(Text()));
  SetLength(length);
}

void ShortString::Format(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  // The first pass only measures. It uses its own va_list because the formatting pass needs args
  // from the beginning. If measuring fails or the result is too long, the string keeps its old
  // text.
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length >= 0 && length <= kMaxLength) {
    // Formatted into a fresh block, so arguments that point into this
    // string stay valid until the text is complete.
    char* block = NewBlock(length);
    std::vsnprintf(block, static_cast<size_t>(length) + 1, format, args);
    TakeBlock(block, length);
  }
  va_end(args);
}

int ShortString::CountFields(char separator) const {
  int fields = 1;
  // Counts one more than the separators: an empty string gives 1 and "a;b" gives 2. The NUL test
  // stops the loop when the separator is itself NUL.
  for (const char* p = DbcsStrChr(c_str(), separator); p != nullptr && *p != '\0';
       p = DbcsStrChr(p + 1, separator)) {
    ++fields;
  }
  return fields;
}

ShortString ShortString::GetField(int n, char separator, FieldCursor* cursor) const {
  FieldCursor scratch;
  FieldCursor& at = cursor != nullptr ? *cursor : scratch;
  const char* text = c_str();
  const int length = GetLength();

  // A cursor left at field c < n ends just before offset + 1: resume there,
  // where the separator that closes field c stands.
  const char* p = text;
  int separatorsToSkip = n - 1;
  // With "a;b;c", reading field 1 leaves offset 0 and field 1. Reading field 2 then starts at
  // index 1, skips that one separator and returns "b". Offset -1 is valid, as an empty first field
  // leaves it. The cursor fits only the same text and separator.
  if (at.field > 0 && at.field < n && at.offset >= -1 && at.offset < length) {
    p = text + at.offset + 1;
    separatorsToSkip = n - at.field;
  }
  // Clearing the cursor before the early returns makes the lookup after a miss start from the
  // beginning.
  at = FieldCursor{};
  if (n <= 0) return {};

  for (int i = 0; i < separatorsToSkip; ++i) {
    p = DbcsStrChr(p, separator);
    if (p == nullptr || *p == '\0') return {};
    ++p;
  }
  // A separator as the very last character starts no further field.
  if (separatorsToSkip > 0 && *p == '\0') return {};

  const char* end = DbcsStrChr(p, separator);
  if (end == nullptr) end = text + length;
  at = FieldCursor{static_cast<int>(end - text) - 1, n};
  return ShortString(p, static_cast<int>(end - p));
}

bool ShortString::Replace(const char* search, const char* replacement, bool all) {
  if (search == nullptr || replacement == nullptr) return false;
  // An empty search text matches at every step without consuming anything.
  if (*search == '\0' && all) return false;
  const size_t searchLength = std::strlen(search);
  const size_t replacementLength = std::strlen(replacement);

  ShortString result;
  size_t resultLength = 0;
  bool replaced = false;
  const char* rest = c_str();
  for (const char* hit = FindSubstringMB(rest, search); hit != nullptr; hit = FindSubstringMB(rest, search)) {
    const size_t before = static_cast<size_t>(hit - rest);
    resultLength += before + replacementLength;
    // Checked here because Append silently ignores text that does not fit. Returning early leaves
    // this string unchanged.
    if (resultLength > kMaxLength) return false;
    result.Append(rest, static_cast<int>(before));
    result.Append(replacement, static_cast<int>(replacementLength));
    replaced = true;
    // The search goes on behind the match in the old text, so replacing "a" with "aa" does not run
    // forever.
    rest = hit + searchLength;
    if (!all) break;
  }
  if (!replaced) return false;
  const size_t restLength = std::strlen(rest);
  if (resultLength + restLength > kMaxLength) return false;
  result.Append(rest, static_cast<int>(restLength));
  *this = std::move(result);
  return true;
}

void ShortString::Clear() {
  if (IsHeap()) DropBlock(HeapText());
  Reset();
}

char* ShortString::HeapText() const {
  char* text;
  // The pointer is kept as plain bytes and copied out, so its place in raw_ needs no particular
  // alignment.
  std::memcpy(&text, raw_ + kPointerOffset, sizeof text);
  return text;
}

void ShortString::Reset() {
  std::memset(raw_, 0, kSize);
  // Zero bytes with the full capacity in the marker form a valid empty string.
  raw_[kMarkerByte] = kInlineCapacity;
}

void ShortString::Assign(const char* text, int length) {
  // Expects a string that was just reset, so a refused length leaves it empty and there is no old
  // block to drop.
  if (length <= 0 || length > kMaxLength) return;
  if (length > kInlineCapacity) {
    char* block = NewBlock(length);
    std::memcpy(block, text, length);
    TakeBlock(block, length);
  } else {
    std::memcpy(raw_, text, length);
    SetLength(length);
  }
}

void ShortString::SetLength(int length) {
  if (IsHeap()) {
    raw_[4] = static_cast<Byte>(length);
    raw_[5] = static_cast<Byte>(length >> 8);
    raw_[6] = static_cast<Byte>(length >> 16);
    HeapText()[length] = '\0';
  } else {
    // For 7 characters the NUL is the marker byte itself.
    raw_[length] = '\0';
    raw_[kMarkerByte] = static_cast<Byte>(kInlineCapacity - length);
  }
}

void ShortString::TakeBlock(char* heapText, int length) {
  // The old block goes before its pointer is overwritten. SetLength comes last, since it needs the
  // heap marker and the new pointer to write the length and the NUL.
  if (IsHeap()) DropBlock(HeapText());
  std::memcpy(raw_ + kPointerOffset, &heapText, sizeof heapText);
  raw_[kMarkerByte] = kHeapMarker;
  SetLength(length);
}

// The capacity must be at least the current length, because the whole text is copied.
void ShortString::Reallocate(int capacity) {
  const int length = GetLength();
  char* block = NewBlock(capacity);
  std::memcpy(block, c_str(), length);
  TakeBlock(block, length);
}

void ShortString::MakeUnique() {
  // Other owners keep the old block; TakeBlock only lowers its count.
  if (IsHeap() && ShareCount(HeapText()) != 1) Reallocate(GetLength());
}

void ShortString::Append(const char* text, int length) {
  const int oldLength = GetLength();
  // Text that does not fit is refused as a whole. Subtracting from the limit avoids an overflow in
  // the sum.
  if (length <= 0 || length > kMaxLength - oldLength) return;
  if (!IsHeap() && oldLength + length <= kInlineCapacity) {
    // The text may point into raw_ itself, as when a short string is appended to itself, so the
    // ranges can overlap.
    std::memmove(raw_ + oldLength, text, length);
    SetLength(oldLength + length);
    return;
  }
  // Growth is exact: a new block of the new length, built before the old
  // one is dropped, so `text` may point into this string.
  char* block = NewBlock(oldLength + length);
  std::memcpy(block, c_str(), oldLength);
  std::memcpy(block + oldLength, text, length);
  TakeBlock(block, oldLength + length);
}

char* ShortString::NewBlock(int capacity) {
  // The two extra bytes hold the share count in front and the NUL behind the text.
  char* block = new char[static_cast<size_t>(capacity) + 2];
  block[0] = 1;
  block[1] = '\0';
  return block + 1;
}

void ShortString::DropBlock(char* heapText) {
  // The allocation starts at the count byte, one before the text, so that address is the one to
  // delete.
  if (--ShareCount(heapText) == 0) delete[] (heapText - 1);
}
