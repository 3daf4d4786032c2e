#pragma once
// Texts that reach the system (window titles, labels, tooltips) are bounded:
// a layout can hold a title of megabytes, which the system cannot take.
#include <string>

#include "interfaces/TextObject.h"

inline constexpr long kMaxSystemTextLength = 4096;

// The text itself (with a reference) and S_OK when it has at most
// kMaxSystemTextLength characters; otherwise a copy cut to that length and
// S_FALSE, so the caller can report the cut. E_INVALIDARG for a null argument.
HRESULT BoundSystemText(ITextObject* text, ITextObject** out);

// The same bound for a text in the ANSI code page: true when `text` was cut
// (on a character boundary) to kMaxSystemTextLength characters.
bool BoundSystemText(std::string& text);

// Reports through the site's error sink that the attribute's text was cut.
HRESULT ReportSystemTextCut(IUnknown* site, const char* attribute);
