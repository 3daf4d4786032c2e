#pragma once
// IEditText operations that only combine the face's other operations, shared
// by the edit fields that answer it.
#include "interfaces/EditTextFace.h"

// The characters of the current selection in a new text.
HRESULT GetSelectedTextOf(IEditText* edit, ITextObject** text);
// The text with its selection replaced, set through SetText; the caret then
// follows the inserted text. E_INVALIDARG for a null text.
HRESULT ReplaceSelectionOf(IEditText* edit, ITextObject* text);
