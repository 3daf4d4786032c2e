/*
 * Converts paths between wide characters and the ANSI code page, and reports when a path cannot be
 * spelled exactly. ExactAnsiPath tries the path itself, then its short name, which counts only if
 * it opens the same file. ExactAnsiPathToWrite first creates a missing file, because a short name
 * can be asked only of a file that exists.
 */
#include "core/util/AnsiPath.h"

#include <windows.h>

#include <utility>

#include "core/util/SameFile.h"

namespace {
// The text in the ANSI code page; `exact` says whether every character had its own.
std::string ToAnsi(const std::wstring& text, bool& exact) {
  exact = true;
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  BOOL defaulted = FALSE;
  // Without WC_NO_BEST_FIT_CHARS a look-alike letter could stand in for a missing one without
  // setting `defaulted`, and the result would name a different file.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, result.data(), size, nullptr, &defaulted);
  exact = !defaulted;
  return result;
}
}  // namespace

std::wstring WidenAnsi(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), size);
  return result;
}

// On false, `ansi` still holds the inexact conversion, default characters included. `taken` is set
// only when the short name opens another file.
bool ExactAnsiPath(const std::wstring& path, std::string& ansi, std::string* taken) {
  bool exact = true;
  ansi = ToAnsi(path, exact);
  if (exact) return true;
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return false;
  std::wstring shortPath(size, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  // The sizing call counts the closing NUL and this one does not, so success is always below
  // `size`; anything else means the name grew in between.
  if (written == 0 || written >= size) return false;
  shortPath.resize(written);
  std::string shortAnsi = ToAnsi(shortPath, exact);
  if (!exact) return false;
  // Opened without truncating, before anything is written through it.
  if (!IsSameFile(path, shortPath)) {
    if (taken) *taken = std::move(shortAnsi);
    return false;
  }
  ansi = std::move(shortAnsi);
  return true;
}

// The outcome is dropped: a path that cannot be spelled comes back with default characters in it.
std::string AnsiPath(const std::wstring& path) {
  std::string ansi;
  ExactAnsiPath(path, ansi);
  return ansi;
}

bool AnsiSpells(const std::wstring& path) {
  bool exact = true;
  ToAnsi(path, exact);
  return exact;
}

std::vector<std::string> AnsiArguments(int count, wchar_t** arguments) {
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) result.push_back(AnsiPath(arguments[i]));
  return result;
}

bool ExactAnsiPathToWrite(const std::wstring& path, std::string& ansi, bool& made, std::string* taken) {
  made = false;
  if (!AnsiSpells(path) && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // CREATE_NEW fails if a file has appeared since the check, so `made` is true only for a file
    // created here. It stays true even if the conversion below fails, leaving the empty file to
    // the caller.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      made = true;
    }
  }
  return ExactAnsiPath(path, ansi, taken);
}

std::wstring LongFileName(const std::string& path) {
  std::wstring full = WidenAnsi(path);
  const DWORD size = GetLongPathNameW(full.c_str(), nullptr, 0);
  if (size != 0) {
    std::wstring longPath(size, L'\0');
    const DWORD written = GetLongPathNameW(full.c_str(), longPath.data(), size);
    // When the long form cannot be had, as for a missing file, the name is kept as it was given.
    if (written != 0 && written < size) full = longPath.substr(0, written);
  }
  const std::size_t slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}
