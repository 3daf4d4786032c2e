/*
 * Keeps the list of open popups and hides them when their owner gets Escape, a press away from the
 * button, or loses the activation. Open adds an entry, and the closing rules go through Close,
 * which drops the entry before it hides the window.
 */
#include "routing/OpenPopups.h"

#include <algorithm>

OpenPopups& OpenPopups::Instance() {
  static OpenPopups popups;
  return popups;
}

void OpenPopups::Open(HWND popup, HWND owner, const RECT& button) {
  // Opening a popup again replaces its entry, with the new owner and button rectangle.
  Forget(popup);
  // A top-level window's owner is set through its parent slot.
  SetWindowLongPtrA(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  open_.push_back({popup, owner, button});
}

bool OpenPopups::Close(HWND popup) {
  if (!IsOpen(popup)) return false;
  // The entry goes first: hiding can send messages that lead back here, and they must find the
  // popup already closed.
  Forget(popup);
  if (IsWindow(popup)) ShowWindow(popup, SW_HIDE);
  return true;
}

bool OpenPopups::IsOpen(HWND popup) const {
  return std::any_of(open_.begin(), open_.end(), [popup](const Entry& entry) { return entry.popup == popup; });
}

bool OpenPopups::Escape(HWND owner) { return CloseOwnedBy(owner); }

void OpenPopups::Mouse(HWND window, UINT message, LPARAM lParam) {
  const bool client = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  const bool frame = message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
  if (open_.empty() || (!client && !frame)) return;
  // The casts keep the sign, as a monitor left of or above the primary one has negative
  // coordinates.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // Client messages carry client coordinates; the non-client ones are on the screen already, like
  // the button's rectangle.
  if (client) ClientToScreen(window, &point);
  // GA_ROOT follows parents but not owners, so a press in a child control counts for its top-level
  // window, while one inside the popup does not count for the owner.
  const HWND owner = GetAncestor(window, GA_ROOT);
  std::vector<HWND> closing;
  for (const Entry& entry : open_) {
    // The button's own press is left to the button: its release closes.
    if (entry.owner == owner && !PtInRect(&entry.button, point)) closing.push_back(entry.popup);
  }
  for (const HWND popup : closing) Close(popup);
}

void OpenPopups::Deactivated(HWND owner) { CloseOwnedBy(owner); }

bool OpenPopups::CloseOwnedBy(HWND owner) {
  // The handles are collected first because Close erases from open_ and would upset a loop over
  // it.
  std::vector<HWND> closing;
  for (const Entry& entry : open_) {
    if (entry.owner == owner) closing.push_back(entry.popup);
  }
  for (const HWND popup : closing) Close(popup);
  return !closing.empty();
}

// Entries whose popup has been destroyed are swept out along the way.
void OpenPopups::Forget(HWND popup) {
  open_.erase(std::remove_if(open_.begin(), open_.end(),
                             [popup](const Entry& entry) { return entry.popup == popup || !IsWindow(entry.popup); }),
              open_.end());
}
