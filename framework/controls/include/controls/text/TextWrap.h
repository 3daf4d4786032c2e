#pragma once
// The height a static text needs when it is wrapped to a width. The text is
// cut into pieces (a single space, or a run up to the next space) and each
// piece is measured; every line carries 16 pixels into the next one. Widths
// of 16 pixels or less would never finish a line: there every piece takes a
// line of its own.
#include <windows.h>

#include <functional>

#include "interfaces/TextObject.h"

// The width and height of one piece of text.
using MeasureTextPiece = std::function<SIZE(ITextObject* piece)>;

long WrappedTextHeight(ITextObject* text, long width, const MeasureTextPiece& measure);
