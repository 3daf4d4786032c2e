#pragma once
// Runs of text elements one, two or four bytes wide, as text objects report
// them. An element's value is its bytes combined little-endian.
#include <windows.h>

#include "core/text/ShortString.h"

struct ElementRun {
  const void* data = nullptr;
  long count = 0;  // elements
  long width = 1;  // bytes per element: 1, 2 or 4
};

ULONG ElementValue(const void* element, long width);

// The C library's case conversion below 128; other values unchanged.
ULONG ToUpperChar(ULONG value);
ULONG ToLowerChar(ULONG value);

// -1, 0 or 1: the first differing element decides; on equal prefixes the
// shorter run comes first.
int CompareElementRuns(const ElementRun& a, const ElementRun& b);
int CompareElementRunsNoCase(const ElementRun& a, const ElementRun& b);

// Copies count elements between widths. A narrower destination keeps the low
// bytes; a wider one is zero-filled. An element never turns into a
// terminator: one whose copied bytes are all zero becomes 1.
void CopyElements(const void* source, long sourceWidth, void* destination, long destinationWidth,
                  long count);

// The first index at or after start where the needle's elements match, or -1.
long FindElementRun(const ElementRun& haystack, long start, const ElementRun& needle);

// The elements as a narrow string: width 1 copies the bytes; wider elements
// give their low byte, with 0 replaced by 1.
void ElementsToShortString(const void* data, long width, long count, ShortString& out);
