#include "core/text/Dbcs.h"

#include <windows.h>

#include <cstring>

namespace {

// -1 until first asked, then 0 or 1.
int g_dbcsEnabled = -1;

bool IsSingleByteAt(const char* p) { return DbcsCharNext(p) == p + 1; }

// The bytes of the character that begins with `first`; a byte that begins
// none (a UTF-8 continuation byte) counts as one.
size_t CharacterSize(BYTE first, unsigned codePage) {
  if (codePage != CP_UTF8) return IsDBCSLeadByteEx(codePage, first) ? 2 : 1;
  if (first >= 0xF8) return 1;
  if (first >= 0xF0) return 4;
  if (first >= 0xE0) return 3;
  return first >= 0xC0 ? 2 : 1;
}

}  // namespace

bool IsDbcsSystem() {
  if (g_dbcsEnabled < 0) g_dbcsEnabled = GetSystemMetrics(SM_DBCSENABLED) != 0 ? 1 : 0;
  return g_dbcsEnabled == 1;
}

const char* DbcsCharNext(const char* p) {
  if (p == nullptr) return nullptr;
  if (!IsDbcsSystem()) return p + 1;
  const char* next = CharNextA(p);
  return next > p ? next : p + 1;
}

const char* DbcsCharPrev(const char* start, const char* p) {
  if (p == nullptr) return nullptr;
  if (!IsDbcsSystem()) return p - 1;
  const char* prev = CharPrevA(start, p);
  return prev < p ? prev : p - 1;
}

const char* DbcsStrChr(const char* text, char c) {
  if (text == nullptr) return nullptr;
  if (!IsDbcsSystem()) return std::strchr(text, c);
  for (const char* p = text;; p = DbcsCharNext(p)) {
    if (*p == c && IsSingleByteAt(p)) return p;
    if (*p == '\0') return nullptr;
  }
}

const char* DbcsStrRChr(const char* text, char c) {
  if (text == nullptr) return nullptr;
  if (!IsDbcsSystem()) return std::strrchr(text, c);
  const char* last = nullptr;
  for (const char* p = text;; p = DbcsCharNext(p)) {
    if (*p == c && IsSingleByteAt(p)) last = p;
    if (*p == '\0') return last;
  }
}

const char* FindSubstringMB(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) return nullptr;
  if (!IsDbcsSystem()) return std::strstr(text, pattern);
  const size_t length = std::strlen(pattern);
  for (const char* p = text; *p != '\0'; p = DbcsCharNext(p)) {
    if (std::strncmp(p, pattern, length) != 0) continue;
    // The match must end where a character ends, not inside a double-byte one.
    const char* end = p;
    while (end < p + length) end = DbcsCharNext(end);
    if (end == p + length) return p;
  }
  return nullptr;
}

size_t WholeCharactersWithin(const char* text, size_t size, size_t limit, unsigned codePage) {
  if (size <= limit) return size;
  // The ANSI code page may be UTF-8 (a locale without one of its own, or the
  // system's UTF-8 option), which has no lead bytes in IsDBCSLeadByteEx's sense.
  if (codePage == CP_ACP) codePage = GetACP();
  size_t end = 0;
  while (end < limit) {
    const size_t step = CharacterSize(static_cast<BYTE>(text[end]), codePage);
    if (end + step > limit) break;
    end += step;
  }
  return end;
}
