#pragma once
// Running this thread's messages while a test waits for work that the GUI
// thread does (posted callbacks, timers, window messages).
#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches messages until `done` answers true (then true) or `limitMs`
// have passed (then false). `done` is asked before each message, so a
// caller can watch what every single message changed.
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD limitMs);

}  // namespace testsupport
