/*
 * Asks the condition, checks the time, then dispatches one message or waits briefly, and starts
 * over.
 */
#include "MessagePump.h"

namespace testsupport {

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD limitMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    // The unsigned difference survives the counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (GetTickCount() - start > limitMs) return false;
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      continue;
    }
    // Wakes after 1 ms even without input, so the condition and limit are asked again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

}  // namespace testsupport
