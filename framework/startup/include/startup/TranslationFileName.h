#pragma once
// The translation file of a layout file: its name with the first ".xml"
// (case-sensitive, anywhere in the name) replaced by ".trn".
#include <windows.h>

#include "core/text/ShortString.h"

// S_OK with the translation file name, or E_FAIL and an empty name when the
// file name holds no ".xml".
HRESULT MakeTranslationFileName(const char* file, ShortString& name);
