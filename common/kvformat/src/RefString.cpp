/*
 * Implements a string whose text sits in a heap block right behind a header with reference count,
 * length and capacity. Copies share a block and raise its count; methods that change the text
 * first make sure they are the only owner, or build a new block and drop the old one. Lengths and
 * positions are bytes, while searching, trimming and token splitting step by whole characters of
 * the double-byte code page. GetToken also remembers where it stopped, and methods that assign new
 * text clear that memory.
 */
#include "media/RefString.h"

#include <windows.h>

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/text/Dbcs.h"

// Last: these define short macros that clash with the C++ library headers.
#include <mbctype.h>
#include <mbstring.h>

namespace editor {

namespace {

// The empty text every empty string points at; never allocated or freed.
struct EmptyBlock {
  CRefString::BlockHeader header;
  char text[4];
};
EmptyBlock g_emptyBlock = {{CRefString::kEmptyBlockRefs, 0, 0}, {0, 0, 0, 0}};
static_assert(offsetof(EmptyBlock, text) == sizeof(CRefString::BlockHeader), "the text follows its header");

// A double-byte character moves the next position on by two, so only a one-byte step passes.
bool IsSingleByte(const char* p) { return DbcsCharNext(p) == p + 1; }

// White space is a single-byte character the code page calls a space.
bool IsSpaceAt(const char* p) {
  return *p != '\0' && IsSingleByte(p) && _ismbcspace(static_cast<unsigned char>(*p));
}

}  // namespace

const CRefString g_emptyRefString;

// Leaves spare room so that repeated appends don't allocate each time, doubling short texts but
// adding a fixed amount to long ones: 16 gives 32, 17 gives 34, 2047 gives 4094 and 2048 gives
// 2064.
int GrownCapacity(int length) {
  if (length <= 16) return 32;
  if (length <= 2047) return 2 * length;
  return length + 16;
}

CRefString::CRefString() : text_(g_emptyBlock.text) {}

CRefString::CRefString(const CRefString& other) : text_(g_emptyBlock.text) {
  // A block with a negative count may not be shared, so its text is copied instead.
  if (other.Header()->refs < 0) {
    AssignCopy(other.GetLength(), other.text_);
  } else {
    text_ = other.text_;
    InterlockedIncrement(&Header()->refs);
  }
}

CRefString::CRefString(const char* text) : text_(g_emptyBlock.text) {
  const int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  if (length > 0) TakeBlock(GrownCapacity(length), text, length);
}

// Takes exactly the given length as capacity, so the first append has to move to a new block. The
// text needs no terminator but must have that many readable bytes.
CRefString::CRefString(const char* text, int length) : text_(g_emptyBlock.text) {
  if (length > 0) TakeBlock(length, text, length);
}

CRefString::~CRefString() { ReleaseBlock(); }

bool CRefString::IsEmptyBlock() const { return text_ == g_emptyBlock.text; }

void CRefString::PointAtEmpty() { text_ = g_emptyBlock.text; }

// Overwrites text_ without releasing the block it pointed at; the caller must have dealt with that
// one already. The capacity leaves out the terminator, which gets the extra byte, and must not be
// below the length.
void CRefString::TakeBlock(int capacity, const char* text, int length) {
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + capacity + 1));
  if (header == nullptr) std::abort();
  header->refs = 1;
  header->length = length;
  header->capacity = capacity;
  char* chars = reinterpret_cast<char*>(header + 1);
  if (length > 0) std::memcpy(chars, text, length);
  chars[length] = '\0';
  text_ = chars;
}

void CRefString::ReplaceBlock(int capacity, const char* text, int length) {
  // The text may lie in the old block: that is released only after the copy.
  CRefString old;
  // Takes over this string's reference without raising the count; the destructor of the local then
  // gives it back.
  old.text_ = text_;
  TakeBlock(capacity, text, length);
}

void CRefString::ReleaseBlock() {
  if (!IsEmptyBlock()) {
    BlockHeader* header = Header();
    if (header->refs != kEmptyBlockRefs && InterlockedDecrement(&header->refs) < 1) std::free(header);
  }
  PointAtEmpty();
}

// The remembered token position only fits the text it was found in.
void CRefString::ResetCursor() {
  tokenNumber_ = 0;
  tokenEnd_ = 0;
}

CRefString& CRefString::operator=(const CRefString& other) {
  if (this == &other || text_ == other.text_) return *this;
  ResetCursor();
  if (other.Header()->refs < 0) {
    AssignCopy(other.GetLength(), other.text_);
  } else {
    // Releasing first is fine here: the other string holds its own reference, so the block it
    // shares stays alive.
    ReleaseBlock();
    text_ = other.text_;
    InterlockedIncrement(&Header()->refs);
  }
  return *this;
}

CRefString& CRefString::operator=(const char* text) {
  ResetCursor();
  AssignCopy(text != nullptr ? static_cast<int>(std::strlen(text)) : 0, text);
  return *this;
}

// Writes in place when this string is the only owner and the block is big enough, otherwise moves
// to a new block of exactly the needed size. For an empty text a sole owner keeps its block for
// reuse, while a shared one is let go.
void CRefString::AssignCopy(int length, const char* text) {
  if (length <= 0) {
    if (Header()->refs != 1) {
      ReleaseBlock();
    } else {
      Header()->length = 0;
      text_[0] = '\0';
    }
    return;
  }
  if (Header()->refs != 1 || GetCapacity() < length) {
    ReplaceBlock(length, text, length);
    return;
  }
  // The source may be part of this very text, so the ranges can overlap.
  std::memmove(text_, text, length);
  Header()->length = length;
  text_[length] = '\0';
}

void CRefString::Empty() {
  ResetCursor();
  ReleaseBlock();
}

void CRefString::Append(const char* text, int length) {
  if (text == nullptr || length <= 0) return;
  const int oldLength = GetLength();
  if (Header()->refs == 1 && oldLength + length <= GetCapacity()) {
    std::memmove(text_ + oldLength, text, length);
    Header()->length = oldLength + length;
    text_[oldLength + length] = '\0';
    return;
  }
  // The joined text is complete before the old block goes, so a string can be appended to itself.
  // Adding 5 bytes to 30 in a block of 32 ends here: 35 bytes get a capacity of 70. After the swap
  // the local releases the old block.
  CRefString grown = Grown(text_, oldLength, text, length);
  std::swap(text_, grown.text_);
}

CRefString& CRefString::operator+=(const char* text) {
  Append(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
  return *this;
}

CRefString& CRefString::operator+=(const CRefString& other) {
  Append(other.text_, other.GetLength());
  return *this;
}

CRefString& CRefString::operator+=(char c) {
  Append(&c, 1);
  return *this;
}

void CRefString::AppendNewLine() { Append("\r\n", 2); }

void CRefString::AppendNumber(long value) {
  // A Windows long has 32 bits, so the longest result is -2147483648, 11 characters and a
  // terminator.
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%ld", value);
  Append(digits, length);
}

CRefString CRefString::Grown(const char* first, int firstLength, const char* second, int secondLength) {
  CRefString result;
  const int length = firstLength + secondLength;
  if (length <= 0) return result;
  // The first part is stored with a terminator, which the second part then overwrites; that's why
  // the end is written again below. Either part may be null if its length is 0.
  result.TakeBlock(GrownCapacity(length), first, firstLength);
  if (secondLength > 0) std::memcpy(result.text_ + firstLength, second, secondLength);
  result.Header()->length = length;
  result.text_[length] = '\0';
  return result;
}

CRefString operator+(const CRefString& left, const CRefString& right) {
  return CRefString::Grown(left.text_, left.GetLength(), right.text_, right.GetLength());
}

CRefString operator+(const CRefString& left, const char* right) {
  return CRefString::Grown(left.text_, left.GetLength(), right, right != nullptr ? static_cast<int>(std::strlen(right)) : 0);
}

CRefString operator+(const char* left, const CRefString& right) {
  return CRefString::Grown(left, left != nullptr ? static_cast<int>(std::strlen(left)) : 0, right.text_, right.GetLength());
}

char* CRefString::GetBuffer(int n) {
  if (n < 0) n = 0;
  if (Header()->refs == 1 && GetCapacity() >= n) return text_;
  const int length = GetLength();
  // The larger of the two sizes is used, so asking for less than the current length doesn't cut
  // the text.
  ReplaceBlock(n > length ? n : length, text_, length);
  return text_;
}

// Sets the length at once, unlike GetBuffer. When it grows, the bytes past the old text hold
// nothing defined until the caller fills them.
char* CRefString::GetBufferOfLength(int n) {
  char* text = GetBuffer(n);
  if (IsEmptyBlock()) return text;
  Header()->length = n < 0 ? 0 : n;
  text[Header()->length] = '\0';
  return text;
}

// Ends a direct write through GetBuffer by making the stored length match the text again. A
// negative n measures up to the first terminator, within the capacity; a larger n than the
// capacity is cut to it.
void CRefString::ReleaseBuffer(int n) {
  MakeUnique();
  if (IsEmptyBlock()) return;
  int length = n < 0 ? static_cast<int>(strnlen(text_, GetCapacity())) : n;
  if (length > GetCapacity()) length = GetCapacity();
  Header()->length = length;
  text_[length] = '\0';
}

void CRefString::MakeUnique() {
  if (Header()->refs <= 1) return;
  ReplaceBlock(GetLength(), text_, GetLength());
}

int CRefString::Find(char c) const {
  const char* found = DbcsStrChr(text_, c);
  return found != nullptr && c != '\0' ? static_cast<int>(found - text_) : -1;
}

int CRefString::FindLast(char c) const {
  const char* found = DbcsStrRChr(text_, c);
  return found != nullptr && c != '\0' ? static_cast<int>(found - text_) : -1;
}

int CRefString::Find(const char* text) const {
  const char* found = FindSubstringMB(text_, text);
  return found != nullptr ? static_cast<int>(found - text_) : -1;
}

CRefString CRefString::Left(int n) const { return Substring(0, n); }

CRefString CRefString::Substring(int start, int count) const {
  const int length = GetLength();
  if (start < 0) start = 0;
  if (start >= length || count <= 0) return CRefString();
  // With length 10, start 7 and count 5 this leaves 3. Subtracting, rather than adding start and
  // count, can't overflow for a huge count.
  if (count > length - start) count = length - start;
  return Grown(text_ + start, count, nullptr, 0);
}

CRefString CRefString::Substring(int start) const { return Substring(start, GetLength()); }

CRefString CRefString::LeadingSpan(const char* set) const {
  return Left(set != nullptr ? static_cast<int>(std::strspn(text_, set)) : 0);
}

// Returns 1 if something was replaced and 0 if not, never a count. Inserted text isn't searched
// again: replacing "aa" by "b" in "aaa" with all set gives "ba". The result is built apart, so
// both arguments may point into this string.
int CRefString::Replace(const char* oldText, const char* newText, int all) {
  if (oldText == nullptr || newText == nullptr || *oldText == '\0') return 0;
  const size_t oldLength = std::strlen(oldText);
  // One pass over the text: each search starts where the last match ended.
  std::string result;
  const char* rest = text_;
  int replaced = 0;
  for (const char* found = FindSubstringMB(rest, oldText); found != nullptr;
       found = all != 0 ? FindSubstringMB(rest, oldText) : nullptr) {
    result.append(rest, found);
    result += newText;
    rest = found + oldLength;
    replaced = 1;
  }
  if (replaced == 0) return 0;
  result += rest;
  ResetCursor();
  AssignCopy(static_cast<int>(result.size()), result.c_str());
  return 1;
}

void CRefString::TrimTrailingSpace() {
  MakeUnique();
  if (IsEmptyBlock()) return;
  char* runStart = nullptr;
  // Walks from the front, because the second byte of a double-byte character can't be told from a
  // single-byte one when coming from the end. Each other character resets the run, so only a run
  // reaching the terminator is cut.
  for (char* p = text_; *p != '\0'; p = const_cast<char*>(DbcsCharNext(p))) {
    if (IsSpaceAt(p)) {
      if (runStart == nullptr) runStart = p;
    } else {
      runStart = nullptr;
    }
  }
  if (runStart == nullptr) return;
  *runStart = '\0';
  Header()->length = static_cast<int>(runStart - text_);
}

void CRefString::TrimLeadingSpace() {
  MakeUnique();
  if (IsEmptyBlock()) return;
  const char* p = text_;
  while (IsSpaceAt(p)) p = DbcsCharNext(p);
  if (p == text_) return;
  const int length = GetLength() - static_cast<int>(p - text_);
  // One byte more than the new length brings the terminator along.
  std::memmove(text_, p, length + 1);
  Header()->length = length;
}

void CRefString::Format(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so it works on a copy and leaves the first for the real
  // formatting.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length < 0) {
    va_end(args);
    return;
  }
  // Formatted beside this string first: the arguments may point into it.
  CRefString result;
  char* text = result.GetBuffer(length > 512 ? length : 512);
  std::vsnprintf(text, length + 1, format, args);
  va_end(args);
  result.ReleaseBuffer(length);
  *this = result;
}

// One more than the number of separators, so an empty text counts as one token.
int CRefString::CountTokens(char separator) const {
  int count = 1;
  for (const char* p = DbcsStrChr(text_, separator); p != nullptr && *p != '\0'; p = DbcsStrChr(p + 1, separator)) ++count;
  return count;
}

CRefString CRefString::GetToken(char separator, unsigned index) {
  if (index == 0) index = 1;
  const int length = GetLength();
  const char* scan = text_;
  unsigned k = index;
  // Goes on from the last token only when a later one is asked for; otherwise the scan starts at
  // the front. In "ab,cd,ef" token 1 leaves tokenEnd_ at 2, so for token 2 the separator is found
  // at offset 2, the scan starts at 3 and k is 1. The separator isn't remembered, so a run of
  // calls must keep to one.
  if (tokenNumber_ != 0 && tokenNumber_ < index && tokenEnd_ != 0 && tokenEnd_ <= length) {
    k = index - tokenNumber_;
    const char* separatorAt = DbcsCharNext(text_ + tokenEnd_ - 1);
    if (*separatorAt == '\0' || *DbcsCharNext(separatorAt) == '\0') {
      ResetCursor();
      return CRefString();
    }
    scan = DbcsCharNext(separatorAt);
  }
  for (; k >= 2; --k) {
    const char* next = separator != '\0' ? DbcsStrChr(scan, separator) : nullptr;
    // A separator at the very end of the text opens no further token, so the answer is empty here
    // too.
    if (next == nullptr || *DbcsCharNext(next) == '\0') return CRefString();
    scan = DbcsCharNext(next);
  }
  const char* end = separator != '\0' ? DbcsStrChr(scan, separator) : nullptr;
  if (end == nullptr) end = text_ + length;
  // The token's last character; for an empty token, the separator before it.
  tokenEnd_ = end == scan ? scan - text_ : DbcsCharPrev(scan, end) - text_ + 1;
  tokenNumber_ = index;
  return Grown(scan, static_cast<int>(end - scan), nullptr, 0);
}

}  // namespace editor
