#pragma once
// An interface or class id from its registry form, "{XXXXXXXX-XXXX-...}", so
// that a test holds an object's answers against the id as written and not
// against the constant the object itself uses.
#include <windows.h>

#include <string>

namespace testsupport {

inline GUID WrittenId(const char* text) {
  GUID id{};
  const std::wstring wide(text, text + std::char_traits<char>::length(text));
  CLSIDFromString(wide.c_str(), &id);
  return id;
}

}  // namespace testsupport
