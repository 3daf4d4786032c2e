#pragma once
// The framework's string: a small value type that keeps up to 7 characters
// inside itself and longer texts in a heap block shared copy-on-write.
//
// Layout (byte 7 is the mode marker):
//  - inline: bytes 0-6 hold the characters and a NUL, byte 7 = 7 - length
//    (so a 7-character text is terminated by byte 7 itself);
//  - heap: byte 7 = 255, bytes 4-6 hold the length (24-bit little-endian),
//    and the text pointer is at bytes 0-3 (32-bit) or in the widened tail
//    (bytes 8-15, 64-bit). The block is {share count byte, characters, NUL};
//    the pointer points at the characters. A count of 255 is never shared
//    further, and every growth allocates exactly the new length.
#include <cstdio>

class ShortString {
 public:
  // Longest text the 24-bit length holds; longer texts are refused.
  static constexpr int kMaxLength = 0xFFFFFF;
  // Longest text kept inline.
  static constexpr int kInlineCapacity = 7;

  // Where GetField stopped: {offset of the last byte of field `field`, field}.
  // Start with {0, 0}; a later call for a higher field resumes from it.
  struct FieldCursor {
    int offset = 0;
    int field = 0;
  };

  ShortString() { Reset(); }
  ShortString(const char* text);  // NOLINT: implicit by design, like a C string
  // `length` -1 takes the text up to its NUL; a null text gives empty.
  ShortString(const char* text, int length);
  ShortString(char c, int count);
  ShortString(const ShortString& other);
  ShortString(ShortString&& other) noexcept;
  ~ShortString() { Clear(); }

  ShortString& operator=(const ShortString& other);
  ShortString& operator=(ShortString&& other) noexcept;
  ShortString& operator=(const char* text);

  ShortString& operator+=(const ShortString& other);
  ShortString& operator+=(const char* text);
  ShortString& operator+=(char c);
  friend ShortString operator+(const ShortString& left, const ShortString& right);
  friend ShortString operator+(const ShortString& left, const char* right);

  int GetLength() const;
  // The characters, NUL-terminated. No implicit conversion: `s == "x"` would
  // silently compare pointers.
  const char* c_str() const;

  // Index of the first / last single-byte character `c`, -1 when absent.
  int Find(char c) const;
  int ReverseFind(char c) const;
  // Index of the first occurrence of `text` (character-aligned), -1 when absent.
  int Find(const char* text) const;

  // Substrings; every argument is clamped to the string.
  ShortString Left(int count) const;
  ShortString Right(int count) const;
  ShortString Mid(unsigned start, unsigned count) const;
  ShortString Mid(unsigned start) const;

  // Makes the text writable with room for `minLength` characters and a NUL;
  // the length is unchanged until ReleaseBuffer. Null when `minLength` is
  // above kMaxLength (the string is then unchanged).
  char* GetBuffer(int minLength);
  // Sets the length after writing through GetBuffer: at most the room asked
  // for; a negative length takes the text up to the NUL written.
  void ReleaseBuffer(int length = -1);

  // Replaces the text by the printf-style formatting of the arguments. The
  // arguments may point into this string. The result is always heap-held;
  // a formatting error or a result above kMaxLength leaves the string as it was.
  void Format(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));

  // Fields are the runs between single-byte `separator`s, counted from 1.
  int CountFields(char separator) const;
  ShortString GetField(int n, char separator, FieldCursor* cursor = nullptr) const;

  // Replaces the first (or every) occurrence of `search`; text inserted is
  // not searched again. True when anything was replaced.
  bool Replace(const char* search, const char* replacement, bool all);

  void Clear();

 private:
  using Byte = unsigned char;
  static constexpr Byte kHeapMarker = 255;
  static constexpr int kMarkerByte = 7;
#if defined(_WIN64)
  static constexpr int kPointerOffset = 8;
  static constexpr int kSize = 16;
#else
  static constexpr int kPointerOffset = 0;
  static constexpr int kSize = 8;
#endif

  bool IsHeap() const { return raw_[kMarkerByte] == kHeapMarker; }
  char* HeapText() const;
  char* Text() { return IsHeap() ? HeapText() : reinterpret_cast<char*>(raw_); }

  // The empty inline state, without releasing anything.
  void Reset();
  // Builds the string from `length` characters; the string must be empty.
  void Assign(const char* text, int length);
  // Sets the length in the current mode and terminates the text there.
  void SetLength(int length);
  // Drops the current block, if any, and takes over `heapText`.
  void TakeBlock(char* heapText, int length);
  // Gives the string a private block with room for exactly `capacity` characters.
  void Reallocate(int capacity);
  void MakeUnique();
  void Append(const char* text, int length);

  // A block with share count 1 and room for `capacity` characters and a NUL.
  static char* NewBlock(int capacity);
  // Gives up one share of a block, freeing it with the last one.
  static void DropBlock(char* heapText);

  alignas(void*) Byte raw_[kSize];
};

#if defined(_WIN64)
static_assert(sizeof(ShortString) == 16, "widened by the 8-byte text pointer");
#else
static_assert(sizeof(ShortString) == 8, "ShortString is 8 bytes in the 32-bit build");
#endif
