#pragma once
// Where a top-level window is placed and how it comes to the front.
#include <windows.h>

// The position that centres the window on its parent or owner (0, 0 without
// one), kept on the nearest monitor.
POINT CentredOnOwner(HWND window);

// Makes the window the foreground window, past the lock that keeps another
// process's window in front.
void BringWindowToFront(HWND window);

// Puts the owner's visible owned windows back above it: Windows keeps every
// owned window above its owner, Wine only owned popups, so a tool window
// would go under its main window at the main window's activation.
void RaiseOwnedWindows(HWND owner);
