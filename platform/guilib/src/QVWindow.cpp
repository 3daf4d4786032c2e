/*
 * Ties window objects to Win32 handles and turns window messages into events. A window property
 * leads from a handle back to its object, whether the object owns the window or has replaced a
 * dialog item's procedure with ItemProc. OnWndMsg picks the event for a message, RaiseFromMessage
 * fills it in, and RaiseEvent offers it to the object's own OnEvent before its observers. Control
 * notifications arrive at the parent and are passed on to the control's object if there is one.
 */
#include "qvgui/QVWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "qvgui/QVCursor.h"
#include "qvgui/QVResources.h"

namespace {
// The property that ties a window handle to its window object.
constexpr char kObjectProperty[] = "QVGuiWindow";

// The left button has no flag here, so a press without the right or middle flag is a left one.
// Releasing the right button with Shift held gives kQVShift | kQVRightButton: Shift from the keys,
// the button from the message.
UINT MouseFlags(WPARAM keys, UINT message) {
  UINT flags = 0;
  if (keys & MK_RBUTTON) flags |= kQVRightButton;
  if (keys & MK_MBUTTON) flags |= kQVMiddleButton;
  if (keys & MK_SHIFT) flags |= kQVShift;
  if (keys & MK_CONTROL) flags |= kQVControlKey;
  if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)
    flags |= kQVDoubleClick;
  // A release no longer shows its own button among the keys held.
  if (message == WM_RBUTTONUP) flags |= kQVRightButton;
  if (message == WM_MBUTTONUP) flags |= kQVMiddleButton;
  return flags;
}

// The procedure a window had before it kept its text whole.
constexpr char kTextKeeperProperty[] = "QVGuiTextKeeper";

// Answers the text messages in UTF-16 ahead of the window's own, ANSI,
// procedure, which would turn what the code page cannot spell into '?'.
LRESULT CALLBACK KeepTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before the switch, because WM_NCDESTROY removes the property while the call at the end
  // still needs the procedure.
  const auto next = reinterpret_cast<WNDPROC>(GetPropA(window, kTextKeeperProperty));
  switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
      RemovePropA(window, kTextKeeperProperty);
      break;
  }
  return CallWindowProcW(next, window, message, wParam, lParam);
}
}  // namespace

CQVWindow::~CQVWindow() {
  if (itemProc_) {
    DetachWindowItem();
  } else if (owned_ && window_) {
    // The handle is copied because Unbind clears window_. Unbinding comes first so that messages
    // sent during DestroyWindow no longer find an object whose derived parts are already gone.
    HWND window = window_;
    Unbind();
    DestroyWindow(window);
  }
}

// Drops any earlier binding first, even when the new one then fails. The dialog keeps ownership of
// the item's window; this object only listens in on it.
BOOL CQVWindow::AttachWindowItem(int id, CQVWindow* dialog) {
  DetachWindowItem();
  HWND item = dialog && dialog->window_ ? GetDlgItem(dialog->window_, id) : nullptr;
  // An item already bound to another object keeps its binding.
  if (!item || FromHandle(item)) return FALSE;
  window_ = item;
  parent_ = dialog;
  // The property must be set before the procedure is swapped, since ItemProc finds its object
  // through it.
  SetPropA(item, kObjectProperty, this);
  itemProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(item, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CQVWindow::ItemProc)));
  return TRUE;
}

// Does nothing unless an item is attached, so the destructor, Destroy, a new attach and
// WM_NCDESTROY can all call it in whatever order they come.
void CQVWindow::DetachWindowItem() {
  if (!itemProc_) return;
  // A window that is already gone has no procedure or property to restore; only the fields are
  // cleared then.
  if (IsWindow(window_)) {
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(itemProc_));
    RemovePropA(window_, kObjectProperty);
  }
  itemProc_ = nullptr;
  window_ = nullptr;
  parent_ = nullptr;
}

CQVWindow* CQVWindow::FromHandle(HWND window) {
  return window ? static_cast<CQVWindow*>(GetPropA(window, kObjectProperty)) : nullptr;
}

CQVWindow* CQVWindow::GetFocusWindow() { return FromHandle(::GetFocus()); }

// The stored handle can outlast its window, so a non-null value alone proves nothing.
BOOL CQVWindow::IsValid() const { return window_ && IsWindow(window_); }

BOOL CQVWindow::IsReadyToPaint() const {
  return IsValid() && IsWindowVisible(window_) && !IsIconic(window_);
}

void CQVWindow::Enable(BOOL enable) {
  if (IsValid()) EnableWindow(window_, enable);
}

BOOL CQVWindow::IsEnabled() const { return IsValid() && IsWindowEnabled(window_); }

void CQVWindow::Show(BOOL show) {
  if (IsValid()) ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
}

BOOL CQVWindow::IsVisible() const { return IsValid() && IsWindowVisible(window_); }

void CQVWindow::MoveAndSize(POINT position, SIZE size) {
  if (IsValid()) MoveWindow(window_, position.x, position.y, size.cx, size.cy, TRUE);
}

POINT CQVWindow::GetPosition() const {
  RECT r{};
  if (!IsValid()) return POINT{};
  GetWindowRect(window_, &r);
  POINT p{r.left, r.top};
  // A child's position is given in its parent's client coordinates, the same ones MoveWindow
  // expects, so the result can be passed back to MoveAndSize.
  if (GetWindowLongA(window_, GWL_STYLE) & WS_CHILD) ScreenToClient(::GetParent(window_), &p);
  return p;
}

SIZE CQVWindow::GetSize() const {
  RECT r{};
  if (IsValid()) GetWindowRect(window_, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void CQVWindow::Center() {
  if (!IsValid()) return;
  RECT area{};
  // Without a live parent the window is centred on the desktop's work area, which leaves out the
  // taskbar.
  HWND over = parent_ && parent_->IsValid() ? parent_->window_ : nullptr;
  if (over) {
    GetWindowRect(over, &area);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  const SIZE size = GetSize();
  // Worked out in screen coordinates: over an area from 200 to 1000, a window 300 wide goes to 200
  // + (800 - 300) / 2 = 450. A child's point is converted to its parent's coordinates afterwards.
  POINT p{area.left + (area.right - area.left - size.cx) / 2, area.top + (area.bottom - area.top - size.cy) / 2};
  if (GetWindowLongA(window_, GWL_STYLE) & WS_CHILD) ScreenToClient(::GetParent(window_), &p);
  SetWindowPos(window_, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVWindow::SetText(const char* text) {
  if (IsValid()) SetWindowTextA(window_, text ? text : "");
}

void CQVWindow::SetText(const wchar_t* text) {
  if (!IsValid()) return;
  if (!GetPropA(window_, kTextKeeperProperty)) {
    // Installed through the UTF-16 call, the keeper makes it a UTF-16 window.
    const LONG_PTR own = GetWindowLongPtrW(window_, GWLP_WNDPROC);
    // Stored before the swap because KeepTextProc reads it on each message. The property also
    // marks the window as done, so a second call does not chain the keeper to itself.
    SetPropA(window_, kTextKeeperProperty, reinterpret_cast<HANDLE>(own));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepTextProc));
  }
  SetWindowTextW(window_, text ? text : L"");
}

int CQVWindow::GetText(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  return IsValid() ? GetWindowTextA(window_, buffer, size) : 0;
}

void CQVWindow::SetFocus() {
  if (IsValid()) ::SetFocus(window_);
}

BOOL CQVWindow::HasFocus() const { return IsValid() && ::GetFocus() == window_; }

void CQVWindow::SetCapture() {
  if (IsValid()) ::SetCapture(window_);
}

void CQVWindow::ReleaseCapture() {
  // Another window's capture is left alone.
  if (HasCapture()) ::ReleaseCapture();
}

BOOL CQVWindow::HasCapture() const { return IsValid() && ::GetCapture() == window_; }

namespace {
// One tooltip window serves every marked window of the thread; each window
// is one tool, identified by its handle.
HWND TooltipWindow() {
  static HWND tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return tooltip;
}

TOOLINFOA ToolFor(HWND window, char* text) {
  TOOLINFOA tool = {};
  // The size without the field added for version 6 of the common controls; earlier versions reject
  // the larger one.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // The id is a window handle, and the tooltip subclasses that window to see its mouse messages,
  // so nothing has to relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  // The owner and id together identify a tool, so adding, querying and updating must all build
  // them the same way. A window with no parent acts as its own owner.
  tool.hwnd = GetParent(window) ? GetParent(window) : window;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = text;
  return tool;
}
}  // namespace

void CQVWindow::MarkTooltip() {
  // The second check keeps a window from being added twice. SetTooltipText works only after this
  // call, as it ignores a window that is not yet a tool.
  if (!IsValid() || HasTooltip()) return;
  char empty[] = "";
  TOOLINFOA tool = ToolFor(window_, empty);
  SendMessageA(TooltipWindow(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

BOOL CQVWindow::HasTooltip() const {
  if (!IsValid()) return FALSE;
  TOOLINFOA tool = ToolFor(window_, nullptr);
  return SendMessageA(TooltipWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void CQVWindow::SetTooltipText(const char* text) {
  if (!HasTooltip()) return;
  // The structure takes a writable char pointer, so the text is copied; null becomes an empty
  // string.
  std::string copy = text ? text : "";
  TOOLINFOA tool = ToolFor(window_, copy.data());
  SendMessageA(TooltipWindow(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

int CQVWindow::GetTooltipText(char* buffer, int size) const {
  if (size <= 0) return 0;
  buffer[0] = '\0';
  if (!HasTooltip()) return 0;
  // The tooltip copies up to 80 characters unless told the buffer's size.
  std::string text(1024, '\0');
  TOOLINFOA tool = ToolFor(window_, text.data());
  SendMessageA(TooltipWindow(), TTM_GETTEXTA, text.size(), reinterpret_cast<LPARAM>(&tool));
  // Cut to leave room for the terminator: "tooltip" with a size of 5 gives min(7, 4) = 4, so the
  // buffer holds "tool" and 4 is returned.
  const int length = static_cast<int>(std::min<size_t>(std::strlen(text.c_str()), size - 1));
  std::memcpy(buffer, text.c_str(), length);
  buffer[length] = '\0';
  return length;
}

void CQVWindow::SetIcon(const CQVIcon& icon, int which) {
  if (IsValid())
    SendMessageA(window_, WM_SETICON, which == 0 ? ICON_BIG : ICON_SMALL,
                 reinterpret_cast<LPARAM>(icon.GetHandle()));
}

// Attached rather than loaded, so the CQVMenu will not destroy a menu that belongs to the window.
void CQVWindow::GetMenu(CQVMenu& menu) const { menu.Attach(IsValid() ? ::GetMenu(window_) : nullptr); }

// Unlike the destructor, this destroys an attached item's window too. Both branches save the
// handle and unbind first, since unbinding clears window_.
void CQVWindow::Destroy() {
  if (itemProc_) {
    HWND window = window_;
    DetachWindowItem();
    DestroyWindow(window);
  } else if (window_) {
    HWND window = window_;
    Unbind();
    DestroyWindow(window);
  }
}

int CQVWindow::HandleEvent(CQVEvent& event) { return OnEvent(event); }

int CQVWindow::OnEvent(CQVEvent&) { return 0; }

// A nonzero answer from OnEvent ends the event there: observers hear nothing and the result is 1.
// What observers return is ignored.
int CQVWindow::RaiseEvent(CQVEvent& event) {
  if (OnEvent(event)) return 1;
  NotifyObservers(event);
  return 0;
}

void CQVWindow::BindOwned(HWND window, CQVWindow* parent) {
  window_ = window;
  parent_ = parent;
  owned_ = true;
  SetPropA(window, kObjectProperty, this);
}

void CQVWindow::Unbind() {
  if (window_ && IsWindow(window_)) RemovePropA(window_, kObjectProperty);
  window_ = nullptr;
  owned_ = false;
}

// When a dialog reports for a control that has no object, the window word holds the dialog's
// handle, while the LParam word still holds the control's.
void CQVWindow::RaiseFromMessage(UINT type, UINT code, UINT message, WPARAM wParam, LPARAM lParam) {
  CQVEvent event;
  event.type = type;
  event.code = code;
  event.words[kQVWordWindow] = reinterpret_cast<UINT_PTR>(window_);
  event.words[kQVWordWParam] = wParam;
  event.words[kQVWordLParam] = static_cast<UINT_PTR>(lParam);
  if (type == kQVMouseEvent) {
    event.flags = MouseFlags(wParam, message);
    // Keeps the packed client coordinates, x in the low word and y in the high word: (3, 5) is
    // 0x00050003. The mask drops the upper half of a 64-bit lParam.
    event.point = static_cast<UINT>(lParam & 0xFFFFFFFF);
  } else if (type == kQVMenuEvent) {
    event.words[kQVWordCommandId] = LOWORD(wParam);
  } else if (type == kQVControlEvent) {
    event.words[kQVWordSenderId] = LOWORD(wParam);
  }
  RaiseEvent(event);
}

void CQVWindow::RouteControlNotification(WPARAM wParam, LPARAM lParam) {
  // A control with no window object of its own (a dialog's OK or Cancel
  // button, often) reports to the dialog, its sender id telling which.
  CQVWindow* control = FromHandle(reinterpret_cast<HWND>(lParam));
  if (!control) control = this;
  // The high word is the notification code and the low word the control id: 0x030003EA is
  // EN_CHANGE from control 1002, raised as kQVClicked with sender id 1002. Codes not listed raise
  // no event.
  switch (HIWORD(wParam)) {
    case BN_CLICKED:  // also STN_CLICKED
    case EN_CHANGE:
      control->RaiseFromMessage(kQVControlEvent, kQVClicked, WM_COMMAND, wParam, lParam);
      break;
    case CBN_SELCHANGE:  // also LBN_SELCHANGE
      control->RaiseFromMessage(kQVControlEvent, kQVSelectionChanged, WM_COMMAND, wParam, lParam);
      break;
    case EN_SETFOCUS:
      control->RaiseFromMessage(kQVWindowEvent, kQVFocusGained, WM_COMMAND, wParam, lParam);
      break;
    case EN_KILLFOCUS:
      control->RaiseFromMessage(kQVWindowEvent, kQVFocusLost, WM_COMMAND, wParam, lParam);
      break;
  }
}

// A nonzero result means the message is dealt with. ItemProc then skips the control's own
// procedure, so most cases return 0 to let the control react as well.
LRESULT CQVWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Controls send their handle in lParam; menus and accelerators send zero.
      if (lParam) {
        RouteControlNotification(wParam, lParam);
      } else {
        RaiseFromMessage(kQVMenuEvent, kQVCommand, message, wParam, lParam);
      }
      return 0;
    case WM_CLOSE:
      // Taken inside the system's loop, the close would tear down what the
      // window shows while the loop goes on: the focus goes with it, the
      // loop's keys come as system keys it ignores, and neither Escape nor
      // Return ends it.
      if (inSystemLoop_) {
        closeKept_ = true;
        return 1;
      }
      RaiseFromMessage(kQVWindowEvent, kQVCloseRequest, message, wParam, lParam);
      return 1;
    case WM_ENTERSIZEMOVE:
      inSystemLoop_ = true;
      return 0;
    case WM_EXITSIZEMOVE:
      inSystemLoop_ = false;
      // The flag is cleared as it is read, so one kept close is posted once, however many came
      // during the loop. With inSystemLoop_ already false, the posted WM_CLOSE raises the close
      // request.
      if (std::exchange(closeKept_, false)) PostMessageA(window_, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT: {
      // BeginPaint erases and validates; observers then draw through client
      // DCs. Left unvalidated, the region would bring WM_PAINT back forever.
      PAINTSTRUCT ps;
      BeginPaint(window_, &ps);
      EndPaint(window_, &ps);
      RaiseFromMessage(kQVWindowEvent, kQVPaint, message, wParam, lParam);
      return 1;
    }
    case WM_MOVE:
      RaiseFromMessage(kQVWindowEvent, kQVMoved, message, wParam, lParam);
      return 0;
    case WM_SIZE:
      RaiseFromMessage(kQVWindowEvent, kQVSized, message, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      RaiseFromMessage(kQVMouseEvent, kQVMouseMove, message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
      // Without this the class cursor would replace the program's at once.
      if (LOWORD(lParam) == HTCLIENT && CQVSystemInfo::GetSetCursor()) {
        ::SetCursor(CQVSystemInfo::GetSetCursor());
        return 1;
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      RaiseFromMessage(kQVMouseEvent, kQVMouseDown, message, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      RaiseFromMessage(kQVMouseEvent, kQVMouseUp, message, wParam, lParam);
      return 0;
  }
  return 0;
}

LRESULT CALLBACK CQVWindow::ItemProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CQVWindow* self = FromHandle(window);
  if (!self || !self->itemProc_) return DefWindowProcA(window, message, wParam, lParam);
  // Copied because handlers may detach or delete the object, which clears or frees itemProc_.
  // After OnWndMsg returns, only this copy and the parameters are used.
  const WNDPROC itemProc = self->itemProc_;
  if (message == WM_PAINT) {
    // The control paints itself first; observers draw over it.
    const LRESULT result = CallWindowProcA(itemProc, window, message, wParam, lParam);
    // Whatever the control left invalid would otherwise bring another WM_PAINT.
    ValidateRect(window, nullptr);
    self->RaiseFromMessage(kQVWindowEvent, kQVPaint, message, wParam, lParam);
    return result;
  }
  if (message == WM_NCDESTROY) {
    // The last chance to unhook while the handle still exists; the original procedure then gets
    // the message through the copy.
    self->DetachWindowItem();
    return CallWindowProcA(itemProc, window, message, wParam, lParam);
  }
  if (self->OnWndMsg(message, wParam, lParam)) return 0;
  return CallWindowProcA(itemProc, window, message, wParam, lParam);
}
