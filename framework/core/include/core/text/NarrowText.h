#pragma once
// Conversions between the wide characters of text objects and narrow strings
// in the ANSI code page.
#include <windows.h>

#include <string>

// Converts a NUL-terminated wide string into the buffer; *length receives the
// narrow length without the NUL, 0 on failure (E_FAIL: null argument or the
// buffer is too small).
HRESULT ToNarrow(const wchar_t* wide, char* buffer, int bufferSize, int* length);

// The narrow form of count wide characters, sized by the conversion itself
// (a character may take more than one byte). Empty on failure.
std::string NarrowFromWide(const wchar_t* wide, long count);

// The wide form of a NUL-terminated narrow string. Empty for null.
std::wstring WideFromNarrow(const char* text);
