#include "core/util/MoveSizeLoopEnd.h"

namespace {

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

}  // namespace

void EndMoveSizeLoop(HWND moving) {
  // Windows' loop ends on the capture the cancel takes from it.
  if (moving) SendMessageA(moving, WM_CANCELMODE, 0, 0);
  // Wine only. Its loop ends on a key or the button's release, not on the
  // lost capture, and keeps the display's pointer grabbed until then. Return
  // ends it as the release does; posted to the thread, it is the loop's next
  // message. Windows' loop has ended already and is never given it.
  if (UnderWine()) PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_RETURN, 0);
}
