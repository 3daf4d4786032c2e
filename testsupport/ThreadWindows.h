#pragma once
// The windows of the calling thread that a session driven as a user drives
// it looks for, and the keyboard brought to them.
#include <windows.h>

namespace testsupport {

// The first visible window of this thread whose title starts with
// `titlePrefix` and that is at least `minWidth` wide (a splash or a warning
// of the same title is narrower than the main window).
HWND ShownThreadWindow(const char* titlePrefix, LONG minWidth = 0);

// True once `window` is the foreground window; until then asks for it, so
// that a step keeps asking until the keys it sends go to that window.
bool InFront(HWND window);

}  // namespace testsupport
