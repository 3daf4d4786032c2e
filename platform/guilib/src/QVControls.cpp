#include "qvgui/QVControls.h"

#include <commctrl.h>

int CQVControl::GetId() const { return IsValid() ? GetDlgCtrlID(GetHWND()) : 0; }

void CQVProgress::SetProgress(WORD position) {
  if (IsValid()) SendMessageA(GetHWND(), PBM_SETPOS, position, 0);
}

int CQVProgress::GetProgress() const {
  return IsValid() ? static_cast<int>(SendMessageA(GetHWND(), PBM_GETPOS, 0, 0)) : 0;
}

void CQVCheckButton::SetCheck(BOOL checked) {
  if (IsValid()) SendMessageA(GetHWND(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

BOOL CQVCheckButton::GetCheck() const {
  return IsValid() && SendMessageA(GetHWND(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CQVPopupList::RemoveAll() {
  if (IsValid()) SendMessageA(GetHWND(), CB_RESETCONTENT, 0, 0);
}

int CQVPopupList::AddEntry(const char* text) {
  if (!IsValid()) return -1;
  const LRESULT index = SendMessageA(GetHWND(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  return index < 0 ? -1 : static_cast<int>(index);
}

int CQVPopupList::GetCount() const {
  return IsValid() ? static_cast<int>(SendMessageA(GetHWND(), CB_GETCOUNT, 0, 0)) : 0;
}

void CQVPopupList::SetSelection(int index) {
  if (IsValid()) SendMessageA(GetHWND(), CB_SETCURSEL, index, 0);
}

int CQVPopupList::GetSelection() const {
  return IsValid() ? static_cast<int>(SendMessageA(GetHWND(), CB_GETCURSEL, 0, 0)) : -1;
}

void CQVEdit::SetLimit(int characters) {
  if (IsValid()) SendMessageA(GetHWND(), EM_LIMITTEXT, characters > 0 ? characters : 0, 0);
}

void CQVEdit::SelectAll() {
  if (IsValid()) SendMessageA(GetHWND(), EM_SETSEL, 0, -1);
}
