#pragma once
// Running this thread's messages while a test waits for work that the GUI
// thread does (posted callbacks, timers, window messages).
#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches messages until `done` answers true (then true) or `limitMs`
// have passed (then false).
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD limitMs);

}  // namespace testsupport
