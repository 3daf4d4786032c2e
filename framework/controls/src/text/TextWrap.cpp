#include "controls/text/TextWrap.h"

#include <algorithm>

#include "core/text/TextRef.h"

namespace {

constexpr long kCarriedIntoNextLine = 16;

}  // namespace

long WrappedTextHeight(ITextObject* text, long width, const MeasureTextPiece& measure) {
  const TextRef whole(text);
  const long length = whole.GetLength();
  const bool onePiecePerLine = width <= kCarriedIntoNextLine;
  long height = 0;
  long lineHeight = 0;   // the tallest piece so far
  long lineWidth = 0;    // the running width, with the carries
  long pieceHeight = 0;  // the last piece's
  for (long start = 0; start < length;) {
    long end = start + 1;
    if (whole.GetAt(start) != ' ') end = whole.FindCharIf(start, length, [](ULONG c) { return c == ' '; });
    const TextRef piece = whole.Mid(start, end - start);
    start = end;

    const SIZE size = measure(piece.Get());
    pieceHeight = size.cy;
    lineHeight = std::max(lineHeight, size.cy);
    if (onePiecePerLine) {
      height += lineHeight;
      continue;
    }
    lineWidth += size.cx;
    if (lineWidth > width) {
      // Each line break takes `width` off the running width and carries 16
      // pixels over: as many breaks as it takes to bring it within the width.
      const long shrink = width - kCarriedIntoNextLine;
      const long breaks = (lineWidth - width + shrink - 1) / shrink;
      height += breaks * lineHeight;
      lineWidth -= breaks * shrink;
    }
  }
  if (!onePiecePerLine && lineWidth != 0) height += pieceHeight;
  return height;
}
