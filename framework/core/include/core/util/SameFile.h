#pragma once
// Whether two paths name one file, so that a program never writes over a
// file it reads or names.
#include <string>

// True when both paths open as one file (through links, other spellings or
// case), or when a path that names no file yet is spelt as the other in full
// (without regard to case): a file written there later would be that one.
bool IsSameFile(const std::string& first, const std::string& second);
bool IsSameFile(const std::wstring& first, const std::wstring& second);
