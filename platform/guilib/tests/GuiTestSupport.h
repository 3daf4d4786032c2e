#pragma once
// Shared by the stand-in's tests: the library started over the test
// program's resources, and an observer that records what it hears.
#include <vector>

#include "qvgui/QVDialog.h"
#include "qvgui/QVGui.h"

struct RecordingObserver : CQVRouter {
  int HandleEvent(CQVEvent& event) override {
    events.push_back(event);
    return 1;
  }
  std::vector<CQVEvent> events;
};

inline void StartGuiLibrary() { QVGuiInitialize(GetModuleHandleA(nullptr)); }

// Delivers every message already queued for the thread.
inline void DrainMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A window shown for the first time hears from the X server a little later
// (its mapping, its first exposure). Delivers messages until none has come
// for `quietMs`, so that a test counting paints starts after those.
inline void DrainMessagesUntilQuiet(DWORD quietMs = 100, DWORD limitMs = 2000) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < limitMs) {
    DrainMessages();
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) == WAIT_TIMEOUT) return;
  }
}

// Whether a WM_PAINT for `window` itself waits. Wine's message filter also
// matches the window's children, whose paints are delivered on the way.
inline bool PaintWaitsFor(HWND window) {
  MSG msg;
  while (PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_REMOVE)) {
    if (msg.hwnd == window) return true;
    DispatchMessageA(&msg);
  }
  return false;
}
