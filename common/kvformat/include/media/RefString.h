#pragma once
// The editor's text: a byte string (single-byte or multibyte code page) whose
// block is shared by copies through a reference count and copied only when a
// sharer changes it. It also keeps a token cursor, so walking tokens 1, 2, 3
// ... costs each token once.
#include <cstdint>
#include <cstdio>

namespace editor {

class CRefString {
 public:
  CRefString();
  CRefString(const CRefString& other);
  CRefString(const char* text);  // NOLINT: implicit, like a C string
  // Exactly `length` bytes (no NUL needed); 0 gives the empty string.
  CRefString(const char* text, int length);
  ~CRefString();

  CRefString& operator=(const CRefString& other);
  CRefString& operator=(const char* text);
  // Copies `length` bytes into this string's own block; reuses the block
  // when it is unshared and large enough.
  void AssignCopy(int length, const char* text);
  void Empty();

  CRefString& operator+=(const char* text);
  CRefString& operator+=(const CRefString& other);
  CRefString& operator+=(char c);
  void AppendNewLine();
  void AppendNumber(long value);
  friend CRefString operator+(const CRefString& left, const CRefString& right);
  friend CRefString operator+(const CRefString& left, const char* right);
  friend CRefString operator+(const char* left, const CRefString& right);

  const char* c_str() const { return text_; }
  int GetLength() const { return Header()->length; }
  int GetCapacity() const { return Header()->capacity; }
  bool IsEmpty() const { return GetLength() == 0; }

  // An unshared block with room for at least `n` bytes; the length is kept.
  char* GetBuffer(int n);
  // GetBuffer, then the length is `n`.
  char* GetBufferOfLength(int n);
  // Sets the length to `n`, or up to the first NUL when `n` is -1.
  void ReleaseBuffer(int n = -1);
  // Gives this string a block of its own when it shares one.
  void MakeUnique();

  // Byte offsets; -1 when absent. A trail byte never matches.
  int Find(char c) const;
  int FindLast(char c) const;
  int Find(const char* text) const;
  CRefString Left(int n) const;
  // A start past the end gives the empty string; a run past the end is cut.
  CRefString Substring(int start, int count) const;
  CRefString Substring(int start) const;
  // The leading run of bytes that all occur in `set`.
  CRefString LeadingSpan(const char* set) const;
  // Replaces the first (all = 0) or every occurrence of `oldText`; inserted
  // text is never searched again. 1 when anything was replaced.
  int Replace(const char* oldText, const char* newText, int all);
  void TrimTrailingSpace();
  void TrimLeadingSpace();

  // printf-style formatting; the arguments may point into this string.
  void Format(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));

  // Number of single-byte `separator`s + 1.
  int CountTokens(char separator) const;
  // Token `index` (from 1; 0 counts as 1), continuing from the cursor when
  // an earlier token was asked for last.
  CRefString GetToken(char separator, unsigned index);

  // The block header that precedes every text.
  struct BlockHeader {
    long refs;
    int length;
    int capacity;
  };
  static_assert(sizeof(BlockHeader) == 12, "the block header is three 32-bit words");

  // The count of the shared empty block, which no release or share changes.
  static constexpr long kEmptyBlockRefs = -2000000000;

 private:
  BlockHeader* Header() const { return reinterpret_cast<BlockHeader*>(const_cast<char*>(text_)) - 1; }
  bool IsEmptyBlock() const;
  void PointAtEmpty();
  // Takes a new block of exactly `capacity` holding `length` bytes of `text`.
  void TakeBlock(int capacity, const char* text, int length);
  // TakeBlock, releasing the old block after the copy.
  void ReplaceBlock(int capacity, const char* text, int length);
  // Drops this string's share of its block; the string then points at nothing.
  void ReleaseBlock();
  void Append(const char* text, int length);
  void ResetCursor();
  // A new string of `length` bytes, its block sized by the growth rule.
  static CRefString Grown(const char* first, int firstLength, const char* second, int secondLength);

  char* text_;
  std::uint32_t tokenNumber_ = 0;
  // Offset + 1 of the last character of the last token; 0 when none.
  std::intptr_t tokenEnd_ = 0;
};

// Capacity of a block built for `length` bytes by concatenation or from C text.
int GrownCapacity(int length);

// The process-wide empty string.
extern const CRefString g_emptyRefString;

}  // namespace editor
