#include "windows/HostedWindow.h"

#include <windowsx.h>

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"
#include "input/Cursors.h"
#include "input/InputListeners.h"
#include "input/KeyTranslation.h"
#include "input/MouseCapture.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/WindowFace.h"
#include "paint/WindowPainter.h"
#include "windows/ComponentTree.h"
#include "windows/DroppedFiles.h"
#include "windows/MenuMessages.h"
#include "windows/RoutedWindows.h"

namespace {

ULONG MouseFlags(UINT message, WPARAM wParam) {
  ULONG flags = 0;
  if (wParam & MK_LBUTTON) flags |= kMouseLeft;
  if (wParam & MK_MBUTTON) flags |= kMouseMiddle;
  if (wParam & MK_RBUTTON) flags |= kMouseRight;
  if (wParam & MK_SHIFT) flags |= kMouseShift;
  if (wParam & MK_CONTROL) flags |= kMouseCtrl;
  switch (message) {
    case WM_LBUTTONDBLCLK: flags |= kMouseDoubleClick; [[fallthrough]];
    case WM_LBUTTONUP: flags |= kMouseLeft; break;
    case WM_MBUTTONDBLCLK: flags |= kMouseDoubleClick; [[fallthrough]];
    case WM_MBUTTONUP: flags |= kMouseMiddle; break;
    case WM_RBUTTONDBLCLK: flags |= kMouseDoubleClick; [[fallthrough]];
    case WM_RBUTTONUP: flags |= kMouseRight; break;
    default: break;
  }
  return flags;
}

const PlacedComponent* FindPlaced(IUnknown* component, const std::vector<PlacedComponent>& placed) {
  for (const PlacedComponent& entry : placed) {
    if (SameComponent(entry.component.Get(), component)) return &entry;
  }
  return nullptr;
}

InterfacePtr<IUnknown> ParentOf(IUnknown* component) {
  InterfacePtr<IUnknown> parent;
  const auto face = FaceOf<IOstrelComponent>(component);
  InterfacePtr<IComponentContainer> container;
  if (face.IsSet() && SUCCEEDED(face->GetParent(container.Receive())) && container.IsSet()) {
    parent.QueryFrom(container.Get());
  }
  return parent;
}

bool IsTopLevel(HWND window) { return GetAncestor(window, GA_ROOT) == window; }

// The focusable components in tree order: windowless ones that are
// focusable and enabled, native ones that are tab stops.
std::vector<IUnknown*> TabOrder(const std::vector<PlacedComponent>& placed) {
  std::vector<IUnknown*> order;
  for (const PlacedComponent& entry : placed) {
    if (entry.native) {
      const HWND native = NativeWindowOf(entry.component.Get());
      if ((GetWindowLongPtrA(native, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(native)) {
        order.push_back(entry.component.Get());
      }
      continue;
    }
    const auto focusable = FaceOf<IFocusable>(entry.component.Get());
    const auto component = FaceOf<IOstrelComponent>(entry.component.Get());
    if (focusable.IsSet() && focusable->IsFocusable() && component.IsSet() && component->IsEffectivelyEnabled()) {
      order.push_back(entry.component.Get());
    }
  }
  return order;
}

// The key record's way into a keyboard input: key-down (then key-press for
// keys that are no characters), key-press for characters, key-up.
bool DeliverKey(IKeyboardInput* input, UINT message, const KeyEvent& key) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const HRESULT down = input->OnKeyDown(&key);
      const HRESULT press = IsSpecialKey(key.code) ? input->OnKeyPress(&key) : E_FAIL;
      return SUCCEEDED(down) || SUCCEEDED(press);
    }
    case WM_CHAR:
      return SUCCEEDED(input->OnKeyPress(&key));
    default:
      return SUCCEEDED(input->OnKeyUp(&key));
  }
}

}  // namespace

HostedWindow::HostedWindow(HWND window, IUnknown* component)
    : window_(window), component_(component), focus_(window) {}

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
      return Mouse(message, wParam, lParam);
    case WM_MOUSEWHEEL:
      return Wheel(wParam, lParam);
    case WM_MOUSELEAVE:
      MouseLeft();
      return true;
    case WM_CAPTURECHANGED:
      MouseCapture::Instance().CaptureLost(window_, reinterpret_cast<HWND>(lParam));
      return false;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_KEYUP: case WM_SYSKEYUP: case WM_CHAR:
      return IsTopLevel(window_) && Key(message, wParam, lParam);
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) != window_ || LOWORD(lParam) != HTCLIENT) return false;
      SetCursor(CursorChoice::Instance().Current());
      *result = TRUE;
      return true;
    case WM_SHOWWINDOW:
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
      // A window that may close closes itself (through the host's lists).
      if (const auto window = FaceOf<IWindow>(component_); window.IsSet()) {
        BOOL allow = TRUE;
        window->QueryClose(&allow);
        return true;
      }
      return false;
    case WM_DROPFILES:
      if (!IsTopLevel(window_)) return false;
      DeliverDroppedFiles(reinterpret_cast<HDROP>(wParam));
      return true;
    case WM_ACTIVATE: {
      const BOOL active = LOWORD(wParam) != WA_INACTIVE;
      if (const auto window = FaceOf<IWindow>(component_); window.IsSet()) window->Activated(active);
      for (const auto& client : InputListeners::Instance().Clients()) client->Activated(active);
      return false;
    }
    default:
      return false;
  }
}

void HostedWindow::Paint(HDC target, const RECT& update) { PaintHostedWindow(window_, component_, target, update); }

bool HostedWindow::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const ULONG flags = MouseFlags(message, wParam);
  MouseKind kind = MouseKind::kMove;
  if (message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_RBUTTONDOWN ||
      message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK) {
    kind = MouseKind::kDown;
  } else if (message == WM_LBUTTONUP || message == WM_MBUTTONUP || message == WM_RBUTTONUP) {
    kind = MouseKind::kUp;
  }

  POINT screen = point;
  ClientToScreen(window_, &screen);
  const MouseEvent screenEvent{screen.x, screen.y, flags};
  // The pointer comes into the window: its leaving is to be reported.
  const bool entering = kind == MouseKind::kMove && !trackingLeave_;
  if (entering) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  for (const auto& handler : InputListeners::Instance().ContextHandlers()) {
    if (entering) handler->MouseEnter(component_, &screenEvent);
    if (kind == MouseKind::kDown) handler->ButtonDown(component_, &screenEvent);
    else if (kind == MouseKind::kUp) handler->ButtonUp(component_, &screenEvent);
    else handler->MouseMove(component_, &screenEvent);
  }

  if (IUnknown* holder = MouseCapture::Instance().Holder()) {
    HWND holderWindow = nullptr;
    RECT bounds{};
    if (!LocateInHostWindow(holder, &holderWindow, &bounds)) return false;
    POINT at = point;
    MapWindowPoints(window_, holderWindow, &at, 1);
    const auto input = FaceOf<IMouseInput>(holder);
    if (!input.IsSet()) return false;
    const MouseEvent event{at.x - bounds.left, at.y - bounds.top, flags};
    if (kind == MouseKind::kDown) input->OnButtonDown(&event);
    else if (kind == MouseKind::kUp) input->OnButtonUp(&event);
    else input->OnMouseMove(&event);
    return true;
  }

  const std::vector<PlacedComponent> placed = PlaceComponents(component_);
  IUnknown* hit = nullptr;
  for (auto entry = placed.rbegin(); entry != placed.rend() && !hit; ++entry) {
    if (entry->native || !PtInRect(&entry->visible, point)) continue;
    const auto input = FaceOf<IMouseInput>(entry->component.Get());
    if (input.IsSet() && input->HitTest({point.x - entry->bounds.left, point.y - entry->bounds.top}) == S_OK) {
      hit = entry->component.Get();
    }
  }
  SetHover(hit, point, placed);
  if (kind == MouseKind::kDown && hit) {
    if (const auto focusable = FaceOf<IFocusable>(hit); focusable.IsSet() && focusable->IsFocusable()) {
      if (FocusState* focus = FocusOf(window_)) focus->SetFocus(hit);
    }
  }
  return Bubble(hit ? hit : component_, kind, point, flags, placed);
}

bool HostedWindow::Bubble(IUnknown* component, MouseKind kind, POINT point, ULONG flags,
                          const std::vector<PlacedComponent>& placed) {
  for (InterfacePtr<IUnknown> current(component); current.IsSet(); current = ParentOf(current.Get())) {
    const bool isRoot = SameComponent(current.Get(), component_);
    const PlacedComponent* entry = isRoot ? nullptr : FindPlaced(current.Get(), placed);
    if (!isRoot && !entry) return false;
    const POINT origin = entry ? POINT{entry->bounds.left, entry->bounds.top} : POINT{0, 0};
    if (const auto input = FaceOf<IMouseInput>(current.Get()); input.IsSet()) {
      const MouseEvent event{point.x - origin.x, point.y - origin.y, flags};
      HRESULT hr = E_FAIL;
      if (kind == MouseKind::kDown) hr = input->OnButtonDown(&event);
      else if (kind == MouseKind::kUp) hr = input->OnButtonUp(&event);
      else hr = input->OnMouseMove(&event);
      if (SUCCEEDED(hr)) return true;
    }
    if (isRoot) return false;
  }
  return false;
}

void HostedWindow::SetHover(IUnknown* component, POINT point, const std::vector<PlacedComponent>& placed) {
  if (SameComponent(component, hover_.Get())) return;
  InterfacePtr<IUnknown> old = std::move(hover_);
  if (component) hover_.QueryFrom(component);
  if (const auto input = FaceOf<IMouseInput>(old.Get()); input.IsSet()) {
    const PlacedComponent* entry = FindPlaced(old.Get(), placed);
    const MouseEvent event{entry ? point.x - entry->bounds.left : 0, entry ? point.y - entry->bounds.top : 0, 0};
    input->OnMouseLeave(&event);
  }
  if (const auto input = FaceOf<IMouseInput>(hover_.Get()); input.IsSet()) {
    const PlacedComponent* entry = FindPlaced(hover_.Get(), placed);
    const MouseEvent event{point.x - entry->bounds.left, point.y - entry->bounds.top, 0};
    input->OnMouseEnter(&event);
  }
}

void HostedWindow::MouseLeft() {
  trackingLeave_ = false;
  const MouseEvent zero{0, 0, 0};
  for (const auto& handler : InputListeners::Instance().ContextHandlers()) handler->MouseLeave(component_, &zero);
  if (MouseCapture::Instance().Holder()) return;
  InterfacePtr<IUnknown> old = std::move(hover_);
  if (const auto input = FaceOf<IMouseInput>(old.Get()); input.IsSet()) input->OnMouseLeave(&zero);
}

bool HostedWindow::Wheel(WPARAM wParam, LPARAM lParam) {
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(window_, &point);
  const LONG delta = GET_WHEEL_DELTA_WPARAM(wParam);
  const std::vector<PlacedComponent> placed = PlaceComponents(component_);
  InterfacePtr<IUnknown> target(MouseCapture::Instance().Holder());
  for (auto entry = placed.rbegin(); entry != placed.rend() && !target.IsSet(); ++entry) {
    if (!entry->native && PtInRect(&entry->visible, point)) target = entry->component;
  }
  if (!target.IsSet()) target = InterfacePtr<IUnknown>(component_);
  for (InterfacePtr<IUnknown> current = target; current.IsSet(); current = ParentOf(current.Get())) {
    const bool isRoot = SameComponent(current.Get(), component_);
    const PlacedComponent* entry = isRoot ? nullptr : FindPlaced(current.Get(), placed);
    const POINT origin = entry ? POINT{entry->bounds.left, entry->bounds.top} : POINT{0, 0};
    if (const auto input = FaceOf<IMouseWheelInput>(current.Get()); input.IsSet()) {
      const MouseWheelEvent event{point.x - origin.x, point.y - origin.y, delta};
      if (SUCCEEDED(input->OnMouseWheel(&event))) return true;
    }
    if (isRoot || !entry) return false;
  }
  return false;
}

bool HostedWindow::Key(UINT message, WPARAM wParam, LPARAM lParam) {
  const KeyEvent key = TranslateKey(message, wParam, lParam);
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
  if (up && ReleasePressedButton(key)) return true;

  if (!up) {
    for (const auto& handler : InputListeners::Instance().KeyHandlers()) {
      if (handler->HandleKey(&key) == S_OK) {
        if (down) DropPendingCharacter();
        return true;
      }
    }
  }
  if (down) {
    for (const auto& client : InputListeners::Instance().Clients()) {
      if (client->Key(key.code) == S_OK) {
        DropPendingCharacter();
        return true;
      }
    }
  }
  if (down && InvokeMenuBarShortcut(window_, key)) {
    DropPendingCharacter();
    return true;
  }
  IUnknown* focused = focus_.Focused();
  if (focused && !NativeWindowOf(focused)) {
    if (const auto input = FaceOf<IKeyboardInput>(focused); input.IsSet() && DeliverKey(input.Get(), message, key)) {
      return true;
    }
  }
  if (down && (key.code == kKeyEnter || key.code == kKeyEscape) && PressButtonFor(key, wParam, lParam)) {
    DropPendingCharacter();
    return true;
  }
  if (down && key.code == kKeyTab) {
    MoveFocus((key.modifiers & kModifierShift) != 0);
    DropPendingCharacter();
    return true;
  }
  const auto own = FaceOf<IKeyboardInput>(component_);
  return own.IsSet() && DeliverKey(own.Get(), message, key);
}

void HostedWindow::DropPendingCharacter() {
  MSG pending{};
  PeekMessageA(&pending, window_, WM_CHAR, WM_CHAR, PM_REMOVE);
}

IUnknown* HostedWindow::ButtonFor(ULONG code, const std::vector<PlacedComponent>& placed) {
  const bool enter = code == kKeyEnter;
  IUnknown* chosen = enter ? focus_.DefaultButton() : focus_.CancelButton();
  if (chosen) return chosen;
  for (const PlacedComponent& entry : placed) {
    const auto focusable = FaceOf<IFocusable>(entry.component.Get());
    if (focusable.IsSet() && (enter ? focusable->IsDefaultButton() : focusable->IsCancelButton())) {
      return entry.component.Get();
    }
  }
  return nullptr;
}

void HostedWindow::MoveFocus(bool backwards) {
  const std::vector<PlacedComponent> placed = PlaceComponents(component_);
  const std::vector<IUnknown*> order = TabOrder(placed);
  if (order.empty()) return;
  IUnknown* focused = FocusedIn(placed);
  const auto at = std::find_if(order.begin(), order.end(),
                               [focused](IUnknown* candidate) { return SameComponent(candidate, focused); });
  const long count = static_cast<long>(order.size());
  long next = 0;
  if (at == order.end()) {
    next = backwards ? count - 1 : 0;
  } else {
    const long current = static_cast<long>(at - order.begin());
    next = (current + (backwards ? count - 1 : 1)) % count;
  }
  focus_.SetFocus(order[next]);
}

IUnknown* HostedWindow::FocusedIn(const std::vector<PlacedComponent>& placed) const {
  const HWND system = GetFocus();
  if (system && system != window_ && IsChild(window_, system)) {
    for (const PlacedComponent& entry : placed) {
      const HWND native = entry.native ? NativeWindowOf(entry.component.Get()) : nullptr;
      if (native && (native == system || IsChild(native, system))) return entry.component.Get();
    }
  }
  return focus_.Focused();
}

bool HostedWindow::PressButtonFor(const KeyEvent& key, WPARAM virtualKey, LPARAM lParam) {
  IUnknown* button = ButtonFor(key.code, PlaceComponents(component_));
  if (!button) return false;
  if (const HWND native = NativeWindowOf(button)) {
    SendMessageA(native, WM_KEYDOWN, virtualKey, lParam);
    return true;
  }
  if (const auto input = FaceOf<IKeyboardInput>(button); input.IsSet()) input->OnKeyDown(&key);
  pressedButton_ = InterfacePtr<IUnknown>(button);
  return true;
}

bool HostedWindow::ReleasePressedButton(const KeyEvent& key) {
  if (!pressedButton_.IsSet()) return false;
  const InterfacePtr<IUnknown> button = std::move(pressedButton_);
  if (const auto input = FaceOf<IKeyboardInput>(button.Get()); input.IsSet()) input->OnKeyUp(&key);
  return true;
}

bool HostedWindow::TakeNativeControlKey(const MSG& message) {
  const UINT kind = message.message;
  if (kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN && kind != WM_KEYUP) return false;
  // A top-level window's own keys take the road of its key routing.
  const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (!root || root == message.hwnd) return false;
  const auto hosting = RoutedWindows::Instance().HostingOf(root);
  return hosting && hosting->NativeControlKey(message);
}

bool HostedWindow::NativeControlKey(const MSG& message) {
  const KeyEvent key = TranslateKey(message.message, message.wParam, message.lParam);
  const WPARAM vk = message.wParam;
  const bool enterOrEscape = vk == VK_RETURN || vk == VK_ESCAPE;
  if (message.message == WM_KEYUP) return enterOrEscape && ReleasePressedButton(key);
  // Plain characters belong to the control.
  if ((IsSpecialKey(key.code) || (key.modifiers & (kModifierCtrl | kModifierAlt))) &&
      InvokeMenuBarShortcut(window_, key)) {
    return true;
  }
  if (message.message != WM_KEYDOWN || (vk != VK_TAB && !enterOrEscape)) return false;
  MSG asked = message;
  const LRESULT wants = SendMessageA(message.hwnd, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&asked));
  if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  if (vk == VK_TAB) {
    if ((wants & DLGC_WANTTAB) || GetKeyState(VK_CONTROL) < 0) return false;
    MoveFocus(GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  // A focused button takes its own Enter.
  if (wants & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON)) return false;
  return PressButtonFor(key, vk, message.lParam);
}
