#pragma once
// Real input for the element tests: the pointer moved onto a window and
// clicked there through SendInput, and typing, each delivered before the
// helper returns.
#include <windows.h>

#include "GuiTestSupport.h"

// Delivers the input just sent. SendInput queues it for the thread at once,
// so the thread has taken it all when its queue stays empty; the short quiet
// span lets the display's answer to a pointer move arrive and be handled too.
// The limit only keeps a queue that never empties from hanging the test.
inline void PumpInput() {
  constexpr DWORD kQuietMilliseconds = 20;
  const ULONGLONG limit = GetTickCount64() + 2000;
  do {
    DrainMessages();
  } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMilliseconds, QS_ALLINPUT) != WAIT_TIMEOUT &&
           GetTickCount64() < limit);
}

// A left click in the middle of the window (or at `x`, `y` of its client area).
inline void ClickWindow(HWND window, int x = -1, int y = -1) {
  RECT r;
  GetClientRect(window, &r);
  POINT at{x < 0 ? r.right / 2 : x, y < 0 ? r.bottom / 2 : y};
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  PumpInput();
}

// The pointer moved to `x`, `y` of the window's client area.
inline void MovePointer(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  INPUT move = {};
  move.type = INPUT_MOUSE;
  move.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  move.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &move, sizeof(INPUT));
  PumpInput();
}

// The left button pressed at one client point, the pointer moved to the
// other and the button released there.
inline void DragWindow(HWND window, POINT from, POINT to) {
  MovePointer(window, from.x, from.y);
  INPUT button = {};
  button.type = INPUT_MOUSE;
  button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &button, sizeof(INPUT));
  PumpInput();
  MovePointer(window, (from.x + to.x) / 2, (from.y + to.y) / 2);
  MovePointer(window, to.x, to.y);
  button.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &button, sizeof(INPUT));
  PumpInput();
}

// A left click on the middle of `control`, left undelivered in this thread's
// queue for the code under test to pump: returns once its release is there,
// however long a loaded machine takes to pass the input on.
inline void QueueClick(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  MSG queued;
  while (!PeekMessageA(&queued, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) Sleep(10);
}

inline void PressKey(WORD key) {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = key;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  PumpInput();
}
