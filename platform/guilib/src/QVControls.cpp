/*
 * Implements the controls of a dialog. Some are thin wrappers that send the standard control
 * messages to their window and do nothing, or return a neutral value, while they have none. Others
 * make a window of their own over a placeholder item: CreateOverItem measures and hides the item,
 * creates the window and binds it, and ControlProc then passes its messages to OnWndMsg.
 */
#include "qvgui/QVControls.h"

#include <commctrl.h>

int CQVControl::GetId() const { return IsValid() ? GetDlgCtrlID(GetHWND()) : 0; }

namespace {
constexpr char kControlClass[] = "QVGuiControl";

ATOM RegisterControlClass(WNDPROC proc) {
  // Runs once: the first caller's procedure is the one registered, and a failure is remembered as
  // 0 and not tried again.
  static const ATOM atom = [proc] {
    WNDCLASSA type = {};
    type.style = CS_DBLCLKS;
    type.lpfnWndProc = proc;
    type.hInstance = GetModuleHandleA(nullptr);
    type.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kControlClass;
    return RegisterClassA(&type);
  }();
  return atom;
}
}  // namespace

BOOL CQVControl::GetItemPlace(CQVWindow* dialog, int id, POINT* position, SIZE* size) {
  HWND item = dialog && dialog->IsValid() ? GetDlgItem(dialog->GetHWND(), id) : nullptr;
  if (!item) return FALSE;
  RECT r{};
  GetWindowRect(item, &r);
  // Turns both corners from screen to client coordinates. With the client area's origin at (100,
  // 200) on the screen, an item at (130, 250) gets the position (30, 50).
  MapWindowPoints(nullptr, dialog->GetHWND(), reinterpret_cast<POINT*>(&r), 2);
  *position = POINT{r.left, r.top};
  *size = SIZE{r.right - r.left, r.bottom - r.top};
  return TRUE;
}

BOOL CQVControl::CreateOverItem(CQVWindow* dialog, int id, DWORD style, UINT flags) {
  POINT position{};
  SIZE size{};
  if (IsValid() || !GetItemPlace(dialog, id, &position, &size) || !RegisterControlClass(&CQVControl::ControlProc))
    return FALSE;
  ShowWindow(GetDlgItem(dialog->GetHWND(), id), SW_HIDE);
  // WS_CHILD and WS_POPUP exclude each other, so the child style is forced and the popup style
  // removed.
  HWND window = CreateWindowExA(0, kControlClass, "", (style | WS_CHILD) & ~WS_POPUP, position.x, position.y, size.cx,
                                size.cy, dialog->GetHWND(), nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return FALSE;
  creationFlags_ = flags;
  BindOwned(window, dialog);
  // Above the hidden placeholder and its neighbours.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

LRESULT CALLBACK CQVControl::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CQVControl*>(FromHandle(window));
  // Messages sent while CreateWindowExA still runs arrive before BindOwned, so they find no object
  // and get the default processing. An OnWndMsg override therefore does not see WM_CREATE.
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  // The last message a window gets: the object must let go of the handle here, or it would keep a
  // dead one.
  if (message == WM_NCDESTROY) {
    self->Unbind();
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // Nonzero only says that the message was handled; the window's answer is then 0, whatever value
  // OnWndMsg returned.
  if (self->OnWndMsg(message, wParam, lParam)) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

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
  // CB_ERR and CB_ERRSPACE are both negative and both become -1.
  return index < 0 ? -1 : static_cast<int>(index);
}

int CQVPopupList::GetCount() const {
  return IsValid() ? static_cast<int>(SendMessageA(GetHWND(), CB_GETCOUNT, 0, 0)) : 0;
}

void CQVPopupList::SetSelection(int index) {
  if (IsValid()) SendMessageA(GetHWND(), CB_SETCURSEL, index, 0);
}

int CQVPopupList::GetSelection() const {
  // Without a selection the list answers CB_ERR, which is -1 too, the same as without a window.
  return IsValid() ? static_cast<int>(SendMessageA(GetHWND(), CB_GETCURSEL, 0, 0)) : -1;
}

void CQVEdit::SetLimit(int characters) {
  // A limit of 0 means the largest the edit control allows, so a negative count lifts the limit as
  // well.
  if (IsValid()) SendMessageA(GetHWND(), EM_LIMITTEXT, characters > 0 ? characters : 0, 0);
}

void CQVEdit::SelectAll() {
  if (IsValid()) SendMessageA(GetHWND(), EM_SETSEL, 0, -1);
}
