/*
 * Places top-level windows and changes their stacking order. CentredOnOwner only computes a
 * position and leaves the move to its caller, while the other functions act on the windows
 * directly.
 */
#include "core/windows/TopWindowPlacement.h"

#include "core/util/SystemDescription.h"
#include "core/windows/Monitors.h"

POINT CentredOnOwner(HWND window) {
  HWND owner = ::GetParent(window);
  // GetParent reports an owner only for popup-style windows, so other owned windows need this
  // second lookup.
  if (!owner) owner = ::GetWindow(window, GW_OWNER);
  RECT rect{};
  GetWindowRect(window, &rect);
  const long width = rect.right - rect.left;
  const long height = rect.bottom - rect.top;
  POINT topLeft{0, 0};
  if (owner) {
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    // An owner from 100 to 900 and a width of 200 give 100 + 600 / 2 = 400.
    topLeft.x = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    topLeft.y = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
  }
  RECT placed{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
  BOOL moved = FALSE;
  // Without an owner the window starts from (0,0). The full monitor area is used, not the work
  // area.
  MonitorSet::System().ClampRectToNearestMonitor(&placed, &moved, false);
  return {placed.left, placed.top};
}

void BringWindowToFront(HWND window) {
  SystemDescription system{};
  GetSystemDescription(&system);
  if (system.platformClass == kPlatformWindows98) {
    DWORD timeout = 0;
    SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    // The new timeout travels in the pointer argument itself, so null means zero. The saved value
    // is put back below.
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<ULONG_PTR>(timeout)),
                          0);
    return;
  }
  const HWND foreground = GetForegroundWindow();
  const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
  const DWORD ownThread = GetWindowThreadProcessId(window, nullptr);
  if (system.platformClass == kPlatformWindowsNT && system.majorVersion > 4 && foreground && foregroundThread != ownThread) {
    // While it shares input with the foreground thread, this thread may take the foreground. A
    // thread can't attach to itself, hence the comparison above, and the link must be undone
    // afterwards.
    AttachThreadInput(ownThread, foregroundThread, TRUE);
    SetForegroundWindow(window);
    AttachThreadInput(ownThread, foregroundThread, FALSE);
    Sleep(100);
    return;
  }
  SetForegroundWindow(window);
}

namespace {

BOOL CALLBACK RaiseIfOwnedBy(HWND window, LPARAM owner) {
  if (::GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(window)) {
    // SWP_NOACTIVATE keeps the activation where it is while the order changes.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return TRUE;
}

}  // namespace

void RaiseOwnedWindows(HWND owner) {
  // Only windows of the owner's own thread are visited.
  EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), &RaiseIfOwnedBy, reinterpret_cast<LPARAM>(owner));
}
