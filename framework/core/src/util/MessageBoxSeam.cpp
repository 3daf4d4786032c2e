/*
 * Answers message boxes from one of three places: an installed handler, else in an unattended run
 * the default button with the text sent to stderr, else the real box on screen. The handler is
 * shared between threads under g_handlerLock.
 */
#include "core/util/MessageBoxSeam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

std::mutex g_handlerLock;
MessageBoxHandler g_handler;

bool IsUnattended() {
  const char* value = std::getenv("OSTREL_UNATTENDED");
  return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

// The type bits choose the row and the default-button bits the column: MB_YESNO with MB_DEFBUTTON2
// gives row 4, column 1, IDNO. Short rows repeat their last button.
int DefaultMessageBoxAnswer(UINT flags) {
  static constexpr int kButtons[][3] = {
      {IDOK, IDOK, IDOK},              // MB_OK
      {IDOK, IDCANCEL, IDCANCEL},      // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},    // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},         // MB_YESNOCANCEL
      {IDYES, IDNO, IDNO},             // MB_YESNO
      {IDRETRY, IDCANCEL, IDCANCEL},   // MB_RETRYCANCEL
      {IDCANCEL, IDTRYAGAIN, IDCONTINUE},  // MB_CANCELTRYCONTINUE
  };
  const UINT set = flags & MB_TYPEMASK;
  const UINT button = (flags & MB_DEFMASK) >> 8;  // 0, 1, 2 (a fourth is Help)
  if (set >= sizeof(kButtons) / sizeof(kButtons[0]) || button > 2) return IDOK;
  return kButtons[set][button];
}

// Returns the previous handler, so that the caller can put it back.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard<std::mutex> lock(g_handlerLock);
  return std::exchange(g_handler, std::move(handler));
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  MessageBoxHandler handler;
  {
    std::lock_guard<std::mutex> lock(g_handlerLock);
    // Copied under the lock but called outside it: a handler that shows another box or replaces
    // itself would otherwise lock the same mutex twice.
    handler = g_handler;
  }
  if (handler) return handler(owner, text, caption, flags);
  if (IsUnattended()) {
    std::fprintf(stderr, "message box [%s]: %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
    return DefaultMessageBoxAnswer(flags);
  }
  return MessageBoxA(owner, text, caption, flags);
}

HRESULT ShowWarningBox(const char* caption, const char* text) {
  HWND owner = GetActiveWindow();
  if (owner) owner = GetLastActivePopup(owner);
  ShowMessageBox(owner, text, caption, MB_SETFOREGROUND | MB_ICONWARNING);
  return S_OK;
}
