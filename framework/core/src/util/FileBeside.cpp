/*
 * Creates an empty file in the same folder as a given path and returns its name, built from the
 * path's long name, a kind, four hex digits and an ending. The closed file stays on disk for the
 * caller; an empty string means failure, with the reason in GetLastError.
 */
#include "core/util/FileBeside.h"

#include <windows.h>

#include <algorithm>

#include "core/util/AnsiPath.h"

namespace {

// The longest name a folder holds.
constexpr std::size_t kLongestName = 255;

}  // namespace

std::string MakeFileBeside(const std::string& path, const char* kind, const char* ending) {
  const std::size_t slash = path.find_last_of("\\/:");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::wstring name = LongFileName(path);
  // A long name outside the code page gives way to the spelling in the path itself, which may be a
  // short name.
  if (!AnsiSpells(name)) name = WidenAnsi(path.substr(folder.size()));
  const std::wstring widenedFolder = WidenAnsi(folder);
  // As the system's temporary names: a number from the clock, the next one
  // when a file has it.
  const DWORD start = GetTickCount() ^ (GetCurrentProcessId() << 4);
  for (DWORD step = 0; step < 0x10000; ++step) {
    const DWORD number = (start + step) & 0xFFFF;
    if (number == 0) continue;
    std::wstring suffix = L"." + WidenAnsi(kind);
    for (int shift = 12; shift >= 0; shift -= 4) suffix += L"0123456789ABCDEF"[(number >> shift) & 0xF];
    suffix += WidenAnsi(ending);
    // The ANSI calls take MAX_PATH - 1 characters at most.
    const std::size_t room =
        std::min<std::size_t>(kLongestName, MAX_PATH - 1 - std::min<std::size_t>(widenedFolder.size(), MAX_PATH - 1));
    // Only the name is shortened, never the suffix that makes it unique: a folder of 200
    // characters leaves room for 59, and a suffix of 12 then leaves 47 for the name.
    const std::wstring kept = name.substr(0, room > suffix.size() ? room - suffix.size() : 0);
    const std::string made = folder + AnsiPath(kept + suffix);
    // CREATE_NEW tests and claims the name in one step, so two programs cannot get the same file.
    const HANDLE file = CreateFileA(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return made;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      SetLastError(error);
      return std::string();
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return std::string();
}
