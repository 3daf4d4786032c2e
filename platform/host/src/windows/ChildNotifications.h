#pragma once
// Notifications a child window sends its parent, which the host reflects to
// the child's own message handler before the parent sees them.
#include <windows.h>

bool IsChildNotification(UINT message);

// The child window that sent the notification, or null.
HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);
