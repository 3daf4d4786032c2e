// desktopready: exits with code 0 when this process can make a window on its
// display, 1 when it cannot. Wine gives a process its display driver once,
// at its first window, from the desktop's explorer; on a loaded machine that
// explorer may still be starting, and the process is left without a driver
// for good: every CreateWindowEx fails, without an error. Asked anew in a
// process of its own until it answers 0, it tells the scripts that the
// programs they start next will get their windows.
#include <windows.h>

int main() {
  const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (!window) return 1;
  DestroyWindow(window);
  return 0;
}
