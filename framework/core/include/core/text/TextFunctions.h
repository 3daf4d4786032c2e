#pragma once
// Operations on the framework's text objects, made through the object broker.
// Missing arguments give E_INVALIDARG unless stated.
#include <string>

#include "core/com/InterfacePtr.h"
#include "core/text/ElementRuns.h"
#include "core/text/ShortString.h"
#include "interfaces/Buffer.h"
#include "interfaces/TextObject.h"

// The characters of a text as an element run; an empty run for null.
ElementRun TextRun(ITextObject* text);
// The characters of a text of any element width, widened; empty for null.
std::wstring TextChars(ITextObject* text);
// The characters of a text in the ANSI code page; empty for null.
std::string NarrowText(ITextObject* text);

// A new empty text of CLSID_TextObject.
HRESULT CreateTextObject(IMutableTextObject** out);
// A new text holding the NUL-terminated narrow string.
HRESULT CreateTextFromString(const char* string, ITextObject** out);
// A new text holding the string; an empty holder when it cannot be made.
InterfacePtr<ITextObject> NewText(const std::string& string);
// A copy of the text (of its class). E_FAIL for a null text.
HRESULT CloneText(ITextObject* text, ITextObject** out);
// The text as a narrow string with its NUL in a new buffer. E_FAIL for a null text.
HRESULT TextToBuffer(ITextObject* text, IKSOBuffer** out);
// Sets the text from the string, also on texts without IMutableTextObject.
HRESULT SetTextFromString(const char* string, ITextObject* text);
// The text as a terminated narrow string in the caller's buffer of `size`
// bytes. E_FAIL when it does not fit.
HRESULT CopyTextToChars(ITextObject* text, char* buffer, long size);
// Replaces the destination's characters by the source's.
HRESULT AssignText(ITextObject* destination, ITextObject* source);
HRESULT TextToShortString(ITextObject* text, ShortString& out);

// -1, 0 or 1; on equal prefixes the shorter text is first. A null text is empty.
int CompareText(ITextObject* a, ITextObject* b);
int CompareTextNoCase(ITextObject* a, ITextObject* b);

// Replaces every occurrence of the search text, scanning on after each
// replacement (so a replacement is never searched again); the number of
// replacements. A null replacement removes; an empty search finds nothing.
long ReplaceAllText(ITextObject* text, ITextObject* search, ITextObject* replacement);
