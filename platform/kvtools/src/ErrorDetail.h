#pragma once
// What the last failure of this thread said beyond its code (which file,
// which line), for the edit object's text of that code.
#include <windows.h>

#include <string>

namespace kvtools {

void NoteErrorDetail(HRESULT code, const std::string& detail);
// The detail noted with `code`, or empty.
std::string ErrorDetailFor(HRESULT code);

}  // namespace kvtools
