#include "qvgui/QVControls.h"

#include <commctrl.h>

int CQVControl::GetId() const { return IsValid() ? GetDlgCtrlID(GetHWND()) : 0; }

void CQVProgress::SetProgress(WORD position) {
  if (IsValid()) SendMessageA(GetHWND(), PBM_SETPOS, position, 0);
}

int CQVProgress::GetProgress() const {
  return IsValid() ? static_cast<int>(SendMessageA(GetHWND(), PBM_GETPOS, 0, 0)) : 0;
}
