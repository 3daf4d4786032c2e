/*
 * Searches the calling thread's windows through a callback that shares one record with its caller,
 * and brings a window to the foreground over repeated calls.
 */
#include "ThreadWindows.h"

#include <cstring>

namespace testsupport {

namespace {

struct Search {
  const char* titlePrefix;
  LONG minWidth;
  HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM searching) {
  auto& search = *reinterpret_cast<Search*>(searching);
  char title[256] = "";
  RECT bounds{};
  GetWindowTextA(window, title, sizeof title);
  if (std::strncmp(title, search.titlePrefix, std::strlen(search.titlePrefix)) != 0 || !IsWindowVisible(window) ||
      !GetWindowRect(window, &bounds) || bounds.right - bounds.left < search.minWidth) {
    // TRUE moves on to the next window; the FALSE below ends the enumeration, so the first match
    // is kept.
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

}  // namespace

HWND ShownThreadWindow(const char* titlePrefix, LONG minWidth) {
  Search search{titlePrefix, minWidth, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &Match, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool InFront(HWND window) {
  if (!window) return false;
  if (GetForegroundWindow() == window) return true;
  SetForegroundWindow(window);
  // Even a granted request answers false here; a later call confirms it.
  return false;
}

}  // namespace testsupport
