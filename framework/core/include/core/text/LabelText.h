#pragma once
// Conversions of label texts: mnemonic marks and line breaks.
#include "core/text/TextRef.h"
#include "interfaces/TextObject.h"

// The label without its mnemonic mark, in a new text of the label's class:
// "&&" gives one '&', the first single '&' is dropped and *index receives the
// position (in the result) of the character after it, -1 when there is none.
// E_INVALIDARG for a null argument.
HRESULT ParseMnemonic(ITextObject* label, TextRef* out, long* index);

// Every "\r\n" becomes "\n".
HRESULT CollapseLineBreaks(ITextObject* text);
// Every "\n" becomes "\r\n".
HRESULT ExpandLineBreaks(ITextObject* text);
