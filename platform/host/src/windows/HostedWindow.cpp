#include "windows/HostedWindow.h"

#include "core/com/FaceOf.h"
#include "core/windows/TopWindowPlacement.h"
#include "input/Cursors.h"
#include "input/WindowScopes.h"
#include "input/MouseCapture.h"
#include "interfaces/WindowFace.h"
#include "paint/WindowPainter.h"
#include "windows/DroppedFiles.h"
#include "windows/ModalRunService.h"
#include "product/EndUnderWay.h"
#include "routing/RoutedWindows.h"

namespace {

bool IsTopLevel(HWND window) { return GetAncestor(window, GA_ROOT) == window; }

constexpr UINT_PTR kAfterActivationTimer = 0x4F57;
constexpr UINT kAfterActivationDelayMs = 100;

}  // namespace

HostedWindow::HostedWindow(HWND window, IUnknown* component)
    : window_(window), component_(component), focus_(window), mouse_(window, component),
      keys_(window, component, focus_) {}

void HostedWindow::LetGo() {
  focus_.Drop();
  mouse_.Drop();
  keys_.Drop();
}

FocusState* HostedWindow::FocusOf(HWND window) {
  const auto hosting = RoutedWindows::Instance().HostingOf(GetAncestor(window, GA_ROOT));
  return hosting ? &hosting->focus_ : nullptr;
}

bool HostedWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window_, &paint);
      if (dc) Paint(dc, paint.rcPaint);
      EndPaint(window_, &paint);
      return true;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window_, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return true;
    }
    case WM_ERASEBKGND:
      *result = 1;  // painting covers the whole client area
      return true;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      return mouse_.Mouse(message, wParam, lParam);
    case WM_MOUSEWHEEL:
      return mouse_.Wheel(wParam, lParam);
    case WM_MOUSELEAVE:
      mouse_.Left();
      return true;
    case WM_CAPTURECHANGED:
      MouseCapture::Instance().CaptureLost(window_, reinterpret_cast<HWND>(lParam));
      return false;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_KEYUP: case WM_SYSKEYUP: case WM_CHAR:
      return IsTopLevel(window_) && keys_.Key(message, wParam, lParam);
    case WM_SYSCOMMAND:
      // A move or size may take the window down in its loop: nothing of this
      // object is used after it.
      return IsTopLevel(window_) &&
             (keys_.RefusesKeyMenu(wParam, lParam) || ModalRunService::MoveOrSize(window_, wParam, lParam, result));
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) != window_ || LOWORD(lParam) != HTCLIENT) return false;
      SetCursor(CursorChoice::Instance().Current());
      *result = TRUE;
      return true;
    case WM_SHOWWINDOW:
      // A dialog or tool window opens afresh: its keys go to its first
      // field again, not to the button that closed it last time.
      if (wParam && IsTopLevel(window_) && GetWindow(window_, GW_OWNER)) focus_.SetFocus(nullptr);
      if (wParam) focus_.Shown();
      return false;
    case WM_WINDOWPOSCHANGED:
      if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) focus_.Shown();
      return false;
    case WM_SIZE:
      if (const auto window = FaceOf<IWindow>(component_); window.IsSet()) {
        window->OnSized({LOWORD(lParam), HIWORD(lParam)});
        return true;
      }
      return false;
    case WM_CLOSE:
    case kWindowCloseQueryMessage:
      return AskToClose(message, wParam, lParam);
    case WM_QUERYENDSESSION:
      if (!IsTopLevel(window_)) return false;
      *result = EndUnderWay::Query(window_, lParam);
      return true;
    case WM_ENDSESSION:
      // Ending, the run ends here and takes this window down with it.
      if (!IsTopLevel(window_)) return false;
      EndUnderWay::End(static_cast<BOOL>(wParam));
      return true;
    case WM_DROPFILES:
      if (!IsTopLevel(window_)) return false;
      DeliverDroppedFiles(reinterpret_cast<HDROP>(wParam));
      return true;
    case WM_ACTIVATE: {
      const BOOL active = LOWORD(wParam) != WA_INACTIVE;
      if (const auto window = FaceOf<IWindow>(component_); window.IsSet()) window->Activated(active);
      for (const auto& client : ClientsOf(window_)) client->Activated(active);
      if (!active || !IsTopLevel(window_)) return false;
      SetTimer(window_, kAfterActivationTimer, kAfterActivationDelayMs, &HostedWindow::AfterActivation);
      // The system gives the window itself the keyboard focus as it becomes
      // active: the component chosen for the keys comes after that.
      *result = DefWindowProcA(window_, message, wParam, lParam);
      keys_.FocusOnActivation();
      return true;
    }
    default:
      return false;
  }
}

bool HostedWindow::AskToClose(UINT message, WPARAM wParam, LPARAM lParam) {
  // A window that may close closes itself (through the host's lists).
  const auto window = FaceOf<IWindow>(component_);
  if (!window.IsSet()) return false;
  if (EndUnderWay::KeepsClose(window_, message, wParam, lParam)) return true;
  // A query asked on another thread comes with its caller's flag.
  BOOL allow = message == WM_CLOSE || wParam != 0;
  window->QueryClose(&allow);
  return true;
}

void CALLBACK HostedWindow::AfterActivation(HWND window, UINT, UINT_PTR timer, DWORD) {
  KillTimer(window, timer);
  RaiseOwnedWindows(window);
  // A window shown and activated in one step has its controls shown only
  // after its activation.
  const auto hosting = RoutedWindows::Instance().HostingOf(window);
  if (hosting && GetActiveWindow() == window) hosting->keys_.FocusOnActivation();
}

void HostedWindow::Paint(HDC target, const RECT& update) {
  PaintHostedWindow(window_, component_, target, update, backBuffer_);
}

bool HostedWindow::TakeNativeControlKey(const MSG& message) {
  const UINT kind = message.message;
  if (kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN && kind != WM_KEYUP && kind != WM_SYSKEYUP) return false;
  // A top-level window's own keys take the road of its key routing.
  const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (!root || root == message.hwnd) return false;
  const auto hosting = RoutedWindows::Instance().HostingOf(root);
  if (!hosting) return false;
  // Held while the key is handled, as while a message of the window is
  // (RoutedWindows): the button it presses may run a modal loop in which
  // the window is closed.
  const InterfacePtr<IUnknown> handling(hosting->component_);
  return hosting->keys_.NativeControlKey(message);
}
