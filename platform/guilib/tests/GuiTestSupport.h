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
