#include "core/util/MoveSizeLoopEnd.h"

namespace {

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// A Return already posted to the thread and not yet taken: the end asked
// for by another window's query of the same session's end.
bool ReturnWaits() {
  MSG waiting{};
  return PeekMessageA(&waiting, reinterpret_cast<HWND>(-1), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
         waiting.wParam == VK_RETURN;
}

}  // namespace

void EndMoveSizeLoop(HWND moving) {
  // Windows' loop ends on the capture the cancel takes from it.
  if (moving) SendMessageA(moving, WM_CANCELMODE, 0, 0);
  // Wine only. Its loop ends on a key or the button's release, not on the
  // lost capture, and keeps the display's pointer grabbed until then. Return
  // ends it as the release does; posted to the thread, it is the loop's next
  // message. Windows' loop has ended already and is never given it. Posted
  // once: the loop takes one key, and a second would go to the window below
  // as the user's Enter.
  if (UnderWine() && !ReturnWaits()) PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_RETURN, 0);
}
