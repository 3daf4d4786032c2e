/*
 * Compares, searches and copies runs of fixed-width elements whose widths may differ between the
 * two sides. ElementValue turns an element of either width into a number, so the comparisons and
 * the search work on values instead of bytes. CopyElements converts between widths, and
 * ElementsToShortString uses it to narrow a run to single bytes.
 */
#include "core/text/ElementRuns.h"

#include <cctype>
#include <cstring>

namespace {

const BYTE* ElementAt(const ElementRun& run, long index) {
  return static_cast<const BYTE*>(run.data) + index * run.width;
}

template <class Fold>
int CompareRuns(const ElementRun& a, const ElementRun& b, Fold fold) {
  // The first differing element decides. If the common part is equal, the shorter run sorts first,
  // so "ab" comes before "abc".
  const long common = a.count < b.count ? a.count : b.count;
  for (long i = 0; i < common; ++i) {
    const ULONG x = fold(ElementValue(ElementAt(a, i), a.width));
    const ULONG y = fold(ElementValue(ElementAt(b, i), b.width));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.count == b.count) return 0;
  return a.count < b.count ? -1 : 1;
}

}  // namespace

ULONG ElementValue(const void* element, long width) {
  const BYTE* bytes = static_cast<const BYTE*>(element);
  ULONG value = 0;
  // Elements are little-endian: the loop starts at the highest byte, so the bytes 34 12 (hex) give
  // 0x1234.
  for (long i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

ULONG ToUpperChar(ULONG value) {
  // Values from 128 up pass unchanged, which also keeps the argument within the range std::toupper
  // accepts.
  return value < 128 ? static_cast<ULONG>(std::toupper(static_cast<int>(value))) : value;
}

ULONG ToLowerChar(ULONG value) {
  return value < 128 ? static_cast<ULONG>(std::tolower(static_cast<int>(value))) : value;
}

int CompareElementRuns(const ElementRun& a, const ElementRun& b) {
  return CompareRuns(a, b, [](ULONG value) { return value; });
}

int CompareElementRunsNoCase(const ElementRun& a, const ElementRun& b) {
  return CompareRuns(a, b, ToLowerChar);
}

void CopyElements(const void* source, long sourceWidth, void* destination, long destinationWidth,
                  long count) {
  if (count <= 0) return;
  if (sourceWidth == destinationWidth) {
    // With equal widths the bytes are moved unchanged, zero elements included, and the two ranges
    // may overlap.
    std::memmove(destination, source, static_cast<size_t>(count) * sourceWidth);
    return;
  }
  const BYTE* from = static_cast<const BYTE*>(source);
  BYTE* to = static_cast<BYTE*>(destination);
  // Narrowing keeps the low bytes; widening fills the high bytes with zeros.
  const long copied = sourceWidth < destinationWidth ? sourceWidth : destinationWidth;
  for (long i = 0; i < count; ++i, from += sourceWidth, to += destinationWidth) {
    bool anyNonZero = false;
    for (long b = 0; b < copied; ++b) {
      to[b] = from[b];
      anyNonZero = anyNonZero || from[b] != 0;
    }
    for (long b = copied; b < destinationWidth; ++b) to[b] = 0;
    // An element whose copied bytes are all zero is written as 1, so a conversion produces no zero
    // element that would end a string early. Narrowed to one byte, both 0x0000 and 0x0100 become
    // 1.
    if (!anyNonZero) to[0] = 1;
  }
}

long FindElementRun(const ElementRun& haystack, long start, const ElementRun& needle) {
  if (start < 0) start = 0;
  // An empty needle matches at start, provided start is not past the end of the haystack.
  for (long at = start; at + needle.count <= haystack.count; ++at) {
    long i = 0;
    while (i < needle.count &&
           ElementValue(ElementAt(haystack, at + i), haystack.width) ==
               ElementValue(ElementAt(needle, i), needle.width)) {
      ++i;
    }
    if (i == needle.count) return at;
  }
  return -1;
}

void ElementsToShortString(const void* data, long width, long count, ShortString& out) {
  out.Clear();
  if (!data || count <= 0) return;
  if (width == 1) {
    out = ShortString(static_cast<const char*>(data), static_cast<int>(count));
    return;
  }
  char* text = out.GetBuffer(static_cast<int>(count));
  // GetBuffer refuses a count above the string's limit, and out then stays empty.
  if (!text) return;
  CopyElements(data, width, text, 1, count);
  out.ReleaseBuffer(static_cast<int>(count));
}
