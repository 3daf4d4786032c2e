#include "controls/text/TextWrap.h"

#include <algorithm>

#include "core/text/TextRef.h"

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

InterfacePtr<ITextObject> OneLineText(ITextObject* text, long width, const MeasureTextPiece& measure) {
  InterfacePtr<ITextObject> line;
  if (!text || FAILED(text->Clone(line.Receive())) || !line.IsSet()) return {};
  for (long index = 0; index < line->GetLength(); ++index) {
    const ULONG character = line->GetAt(index);
    if (character == '\r' && index + 1 < line->GetLength() && line->GetAt(index + 1) == '\n') {
      line->ReplaceRangeWithChars(index + 1, 1, L"", 0);
    }
    if (character == '\r' || character == '\n' || character == '\t') line->SetAt(index, ' ');
  }
  if (measure(line.Get()).cx <= width) return line;
  static constexpr wchar_t kEllipsis[] = L"...";
  // The longest start that fits with the ellipsis (none at all may).
  const long length = line->GetLength();
  const auto cutAt = [&](long kept) {
    InterfacePtr<ITextObject> cut;
    if (SUCCEEDED(line->Clone(cut.Receive())) && cut.IsSet()) {
      cut->ReplaceRangeWithChars(kept, length - kept, kEllipsis, 3);
    }
    return cut;
  };
  long fits = 0;
  for (long low = 1, high = length - 1; low <= high;) {
    const long middle = low + (high - low) / 2;
    const InterfacePtr<ITextObject> cut = cutAt(middle);
    if (cut.IsSet() && measure(cut.Get()).cx <= width) {
      fits = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return cutAt(fits);
}
