/*
 * Converts wide paths to the ANSI code page. A path with characters outside that page is tried
 * again under its short name, and the lossy first conversion is returned when that does not help
 * either.
 */
#include "app/AnsiPath.h"

#include <windows.h>

namespace {
// The text in the ANSI code page; `exact` says whether every character had its own.
std::string ToAnsi(const std::wstring& text, bool& exact) {
  exact = true;
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  BOOL defaulted = FALSE;
  // Without best-fit mapping, a character replaced by a look-alike counts as defaulted, so `exact`
  // turns false.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, result.data(), size, nullptr, &defaulted);
  exact = !defaulted;
  return result;
}
}  // namespace

std::string AnsiPath(const std::wstring& path) {
  bool exact = true;
  std::string ansi = ToAnsi(path, exact);
  if (exact) return ansi;
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return ansi;
  std::wstring shortPath(size, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  // On success the count leaves out the terminator and so is below `size`; otherwise the name grew
  // between the two calls.
  if (written == 0 || written >= size) return ansi;
  shortPath.resize(written);
  const std::string shortAnsi = ToAnsi(shortPath, exact);
  return exact ? shortAnsi : ansi;
}

bool AnsiSpells(const std::wstring& path) {
  bool exact = true;
  ToAnsi(path, exact);
  return exact;
}
