#pragma once
// Where a top-level window is placed and how it comes to the front.
#include <windows.h>

// The position that centres the window on its parent or owner (0, 0 without
// one), kept on the nearest monitor.
POINT CentredOnOwner(HWND window);

// Makes the window the foreground window, past the lock that keeps another
// process's window in front.
void BringWindowToFront(HWND window);
