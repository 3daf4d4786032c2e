#pragma once
// The height a static text needs when it is wrapped to a width. The text is
// cut into pieces (a single space, or a run up to the next space) and each
// piece is measured; every line carries 16 pixels into the next one. Widths
// of 16 pixels or less would never finish a line: there every piece takes a
// line of its own.
#include <windows.h>

#include <functional>

#include "core/com/InterfacePtr.h"
#include "interfaces/TextObject.h"

// What each wrapped line adds to the height of the one before.
inline constexpr long kCarriedIntoNextLine = 16;

// The width and height of one piece of text.
using MeasureTextPiece = std::function<SIZE(ITextObject* piece)>;

long WrappedTextHeight(ITextObject* text, long width, const MeasureTextPiece& measure);

// The text as one line of at most `width` pixels: each line break (CR, LF or
// CR LF) and tab becomes a space, and a line that is still too wide is cut
// where it fits with "..." after it. Null when the text cannot be copied.
InterfacePtr<ITextObject> OneLineText(ITextObject* text, long width, const MeasureTextPiece& measure);
