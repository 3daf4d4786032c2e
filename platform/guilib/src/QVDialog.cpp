#include "qvgui/QVDialog.h"

XQVDialog::XQVDialog(UINT templateId, CQVWindow* parent) : templateId_(templateId) { parent_ = parent; }

XQVDialog::~XQVDialog() { Destroy(); }

BOOL XQVDialog::CreateWindowFromTemplate() {
  if (IsValid()) return FALSE;
  HINSTANCE module = QVResourceModule(templateId_);
  if (!module) return FALSE;
  ending_ = false;
  result_ = 0;
  HWND owner = parent_ && parent_->IsValid() ? parent_->GetHWND() : nullptr;
  HWND window = CreateDialogParamA(module, MAKEINTRESOURCEA(templateId_ & 0xFFFF), owner,
                                   &XQVDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  return window != nullptr;
}

INT_PTR XQVDialog::DoModal() {
  modal_ = true;
  if (!CreateWindowFromTemplate()) {
    modal_ = false;
    return -1;
  }
  // As Win32's own modal dialogs do: the owner takes no input meanwhile.
  HWND owner = parent_ && parent_->IsValid() ? parent_->GetHWND() : nullptr;
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  Show(TRUE);
  MSG msg;
  while (!ending_ && IsValid()) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The program is quitting: leave the quit for the program's own loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessageA(GetHWND(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // Re-enabled before the window goes, so the owner is activated again.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  CQVWindow::Destroy();
  modal_ = false;
  return result_;
}

BOOL XQVDialog::DoModeless() {
  modal_ = false;
  return CreateWindowFromTemplate();
}

BOOL XQVDialog::Create(UINT templateId, CQVWindow* parent) {
  if (IsValid()) return FALSE;
  templateId_ = templateId;
  parent_ = parent;
  return DoModeless();
}

void XQVDialog::Destroy() { CQVWindow::Destroy(); }

BOOL XQVDialog::InitDialog() { return IsValid(); }

void XQVDialog::EndDialog(INT_PTR code) {
  result_ = code;
  ending_ = true;
  if (modal_) {
    // DoModal's loop sees the flag on its next turn; wake it in case the
    // queue is empty.
    if (IsValid()) PostMessageA(GetHWND(), WM_NULL, 0, 0);
  } else {
    CQVWindow::Destroy();
  }
}

int XQVDialog::OnEvent(CQVEvent&) { return 0; }

INT_PTR CALLBACK XQVDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<XQVDialog*>(lParam);
    self->BindOwned(window, self->parent_);
    self->InitDialog();
    // The dialog manager gives the focus to the first tab stop.
    return TRUE;
  }
  auto* self = static_cast<XQVDialog*>(FromHandle(window));
  if (!self) return FALSE;
  if (message == WM_NCDESTROY) {
    self->Unbind();
    return FALSE;
  }
  return self->OnWndMsg(message, wParam, lParam) ? TRUE : FALSE;
}
