/*
 * Tells which messages are notifications from a child control and finds the control behind one.
 * Menu traffic arrives under some of the same messages with no child to name, so it is ruled out
 * first.
 */
#include "windows/ChildNotifications.h"

namespace {

bool IsMenuItemMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) return lParam && reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU;
  if (message == WM_MEASUREITEM) {
    return lParam && reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU;
  }
  // Menu commands and accelerators carry no window.
  return message == WM_COMMAND && lParam == 0 && wParam != 0;
}

}  // namespace

bool IsChildNotification(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return true;
    default:
      // The WM_CTLCOLOR messages have consecutive values, 0x0132 to 0x0138, so one range test
      // covers them.
      return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
  }
}

HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsChildNotification(message) || IsMenuItemMessage(message, wParam, lParam)) return nullptr;
  switch (message) {
    case WM_NOTIFY:
      return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
      return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_MEASUREITEM:
      // MEASUREITEMSTRUCT holds no window handle, so the control is looked up by its id.
      return GetDlgItem(parent, static_cast<int>(wParam));
    default:
      // Null for a window's own scroll bars, which send no handle.
      return reinterpret_cast<HWND>(lParam);
  }
}
