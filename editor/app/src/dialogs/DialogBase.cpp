#include "app/DialogBase.h"

#include <cstring>

#include "qvgui/QVResources.h"

void NotifyWindowEvent(CQVRouter& router, UINT code) {
  CQVEvent event;
  event.type = kQVWindowEvent;
  event.code = code;
  router.NotifyObservers(event);
}

CDialogBase::CDialogBase(UINT templateId, CQVWindow* parent) : CQVDialog(templateId, parent) {}

void CDialogBase::AddControl(CQVWindow* control, int itemId) { controls_.push_back({control, itemId}); }

void CDialogBase::SetIconId(UINT id) {
  iconId_ = id;
  iconSet_ = true;
}

void CDialogBase::SetMenuId(UINT id) {
  menuId_ = id;
  menuSet_ = true;
}

void CDialogBase::ApplyMenu() {
  RECT before{}, after{};
  GetClientRect(GetHWND(), &before);
  CQVMenu menu;
  if (!menu.LoadMenuA(menuId_)) return;
  SetMenu(GetHWND(), menu.Detach());
  GetClientRect(GetHWND(), &after);
  // The menu bar takes its height from the client area; the window grows by
  // as much so that the template's layout still fits.
  const int delta = (before.bottom - before.top) - (after.bottom - after.top);
  if (delta > 0) {
    const SIZE size = GetSize();
    SetWindowPos(GetHWND(), nullptr, 0, 0, size.cx, size.cy + delta,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
  }
}

BOOL CDialogBase::InitDialog() {
  const BOOL result = CQVDialog::InitDialog();
  if (!result) return 0;
  if (iconSet_) {
    CQVIcon big, small;
    if (big.LoadIconA(iconId_)) SetIcon(big, 0);
    if (small.LoadIconA(iconId_)) SetIcon(small, 1);
  }
  if (menuSet_) ApplyMenu();
  NotifyWindowEvent(*this, kWindowReady);
  for (const AttachedControl& c : controls_) {
    c.control->AttachWindowItem(c.itemId, this);
    NotifyWindowEvent(*c.control, kWindowReady);
    NotifyWindowEvent(*c.control, kWindowAttached);
  }
  NotifyWindowEvent(*this, kWindowAttached);
  return result;
}

void CDialogBase::EndDialog(INT_PTR code) {
  for (const AttachedControl& c : controls_) {
    NotifyWindowEvent(*c.control, kWindowEnding);
    c.control->DetachWindowItem();
  }
  NotifyWindowEvent(*this, kWindowEnding);
  CQVDialog::EndDialog(code);
}

int CDialogBase::OnEvent(CQVEvent& event) {
  // Window event 0xB1 stays here. The library's close request has a code of
  // its own and passes on to the dialog's result element.
  constexpr UINT kConsumed = 0xB1;
  if (event.type == kQVWindowEvent && event.code == kConsumed) return 1;
  return CQVDialog::OnEvent(event);
}

void CDialogBase::CommitFocusedControl() {
  for (const AttachedControl& c : controls_) {
    if (c.control->HasFocus()) NotifyWindowEvent(*c.control, kCommitBeforeCommand);
  }
}

LRESULT CDialogBase::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) return CQVDialog::OnWndMsg(message, wParam, lParam);
  if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
    // Escape: a top-level dialog stays open; a child dialog passes it on.
    if (!(GetWindowLongA(GetHWND(), GWL_STYLE) & WS_CHILD)) return 1;
  } else if (lParam != 0) {
    char className[257] = {};
    GetClassNameA(reinterpret_cast<HWND>(lParam), className, sizeof className);
    if (HIWORD(wParam) != 0 || _stricmp(className, "BUTTON") != 0)
      return CQVDialog::OnWndMsg(message, wParam, lParam);
  }
  // A button click, menu command or accelerator: a focused edit commits its
  // text before the command runs.
  CommitFocusedControl();
  return CQVDialog::OnWndMsg(message, wParam, lParam);
}
