/*
 * Turns a window's mouse messages into events for the windowless components drawn inside it. Mouse
 * tells the context handlers first, then sends the event to the capture holder, or else finds the
 * component under the pointer, updates the hover, sets the focus on a press and lets Bubble climb
 * the ancestors. The hovered component is kept between messages, so that enter and leave calls
 * come in pairs as the pointer moves; Left ends the hover when the pointer goes out of the window.
 * Wheel climbs the ancestors in the same manner but leaves hover and focus alone.
 */
#include "routing/MouseRouter.h"

#include <windowsx.h>

#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "input/InputListeners.h"
#include "input/MouseCapture.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "windows/ComponentParent.h"
#include "windows/HostedWindow.h"

namespace {

// The MK_ bits in wParam tell which buttons are down after the event, so a released button is
// missing from them and the switch adds it. WM_LBUTTONUP with Shift held has just MK_SHIFT and
// gives kMouseShift | kMouseLeft.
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

// The result points into the given vector and is good for as long as that vector is unchanged.
const PlacedComponent* FindPlaced(IUnknown* component, const std::vector<PlacedComponent>& placed) {
  for (const PlacedComponent& entry : placed) {
    if (SameComponent(entry.component.Get(), component)) return &entry;
  }
  return nullptr;
}

}  // namespace

MouseRouter::MouseRouter(HWND window, IUnknown* component) : window_(window), component_(component) {}

bool MouseRouter::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are signed: during a capture the pointer can be left of or above the client
  // area.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const ULONG flags = MouseFlags(message, wParam);
  MouseKind kind = MouseKind::kMove;
  // With double clicks enabled, Windows sends the DBLCLK message in place of the second
  // button-down, so it has to count as a press.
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
    // One request yields one WM_MOUSELEAVE, after which tracking has to be asked for again. If the
    // call fails the flag stays false, and the next move tries once more.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  for (const auto& handler : InputListeners::Instance().ContextHandlers()) {
    // The move that brings the pointer in is reported twice to a handler, as an enter and then as
    // a move.
    if (entering) handler->MouseEnter(component_, &screenEvent);
    if (kind == MouseKind::kDown) handler->ButtonDown(component_, &screenEvent);
    else if (kind == MouseKind::kUp) handler->ButtonUp(component_, &screenEvent);
    else handler->MouseMove(component_, &screenEvent);
  }

  if (IUnknown* holder = MouseCapture::Instance().Holder()) {
    HWND holderWindow = nullptr;
    RECT bounds{};
    // A holder that cannot be located in a host window gets nothing, and the message is left to
    // the caller.
    if (!LocateInHostWindow(holder, &holderWindow, &bounds)) return false;
    POINT at = point;
    // The holder may sit in a window other than the one that got the message, so the point is
    // mapped to its window before the holder's corner is subtracted.
    MapWindowPoints(window_, holderWindow, &at, 1);
    const auto input = FaceOf<IMouseInput>(holder);
    if (!input.IsSet()) return false;
    const MouseEvent event{at.x - bounds.left, at.y - bounds.top, flags};
    // The holder follows the pointer out of its rectangle and back in, so
    // that a pressed button shows whether a release would activate it.
    const bool over = PtInRect(&bounds, at) && input->HitTest({event.x, event.y}) == S_OK;
    // hover_ doubles as the record of whether the pointer was over the holder at the last event; a
    // call is made just when that changes.
    if (over != SameComponent(hover_.Get(), holder)) {
      const MouseEvent crossing{event.x, event.y, 0};
      if (over) {
        // Whatever the pointer was over before the capture is left behind.
        SetHover(nullptr, point, PlaceComponents(component_));
        hover_.QueryFrom(holder);
        input->OnMouseEnter(&crossing);
      } else {
        hover_.Release();
        input->OnMouseLeave(&crossing);
      }
    }
    if (kind == MouseKind::kDown) input->OnButtonDown(&event);
    else if (kind == MouseKind::kUp) input->OnButtonUp(&event);
    else input->OnMouseMove(&event);
    // While a capture lasts the event counts as taken whatever the holder returned, and it does
    // not climb to ancestors.
    return true;
  }

  const std::vector<PlacedComponent> placed = PlaceComponents(component_);
  IUnknown* hit = ComponentAtPoint(placed, point, PointTest::kMouseInput);
  // The hover changes before the press is delivered, so a component hears of the pointer's entry
  // before its button-down.
  SetHover(hit, point, placed);
  if (kind == MouseKind::kDown && hit && FocusState::CanTake(hit)) {
    // Focus is set ahead of the button-down, so the component handles the press already focused.
    if (FocusState* focus = HostedWindow::FocusOf(window_)) focus->SetFocus(hit);
  }
  return Bubble(hit ? hit : component_, kind, point, flags, placed);
}

bool MouseRouter::Bubble(IUnknown* component, MouseKind kind, POINT point, ULONG flags,
                          const std::vector<PlacedComponent>& placed) {
  // The smart pointer holds the current component during its handler, which may change the tree.
  for (InterfacePtr<IUnknown> current(component); current.IsSet(); current = ParentComponentOf(current.Get())) {
    const bool isRoot = SameComponent(current.Get(), component_);
    const PlacedComponent* entry = isRoot ? nullptr : FindPlaced(current.Get(), placed);
    // An ancestor that is neither the window's component nor among the placed ones has no known
    // origin, so the climb ends there.
    if (!isRoot && !entry) return false;
    const POINT origin = entry ? POINT{entry->bounds.left, entry->bounds.top} : POINT{0, 0};
    if (const auto input = FaceOf<IMouseInput>(current.Get()); input.IsSet()) {
      // With the point at (50, 40) and the component's corner at (30, 10), the component sees (20,
      // 30); the window's own component sees the client point unchanged.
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

// A component passed in must be among the placed ones, since its entry is used without a test
// further down; null just ends the hover.
void MouseRouter::SetHover(IUnknown* component, POINT point, const std::vector<PlacedComponent>& placed) {
  if (SameComponent(component, hover_.Get())) return;
  InterfacePtr<IUnknown> old = std::move(hover_);
  // The new hover is recorded before either component is called, so a mouse message that arrives
  // during those calls meets the current state.
  if (component) hover_.QueryFrom(component);
  if (const auto input = FaceOf<IMouseInput>(old.Get()); input.IsSet()) {
    const PlacedComponent* entry = FindPlaced(old.Get(), placed);
    // The old component may have lost its place since it was entered; it still gets its leave, at
    // (0, 0).
    const MouseEvent event{entry ? point.x - entry->bounds.left : 0, entry ? point.y - entry->bounds.top : 0, 0};
    input->OnMouseLeave(&event);
  }
  if (const auto input = FaceOf<IMouseInput>(hover_.Get()); input.IsSet()) {
    const PlacedComponent* entry = FindPlaced(hover_.Get(), placed);
    const MouseEvent event{point.x - entry->bounds.left, point.y - entry->bounds.top, 0};
    input->OnMouseEnter(&event);
  }
}

void MouseRouter::Left() {
  trackingLeave_ = false;
  const MouseEvent zero{0, 0, 0};
  for (const auto& handler : InputListeners::Instance().ContextHandlers()) handler->MouseLeave(component_, &zero);
  // During a capture Mouse decides when the holder is entered or left, so the hover is not touched
  // here.
  if (MouseCapture::Instance().Holder()) return;
  InterfacePtr<IUnknown> old = std::move(hover_);
  if (const auto input = FaceOf<IMouseInput>(old.Get()); input.IsSet()) input->OnMouseLeave(&zero);
}

void MouseRouter::Drop() {
  hover_.Release();
  trackingLeave_ = false;
}

bool MouseRouter::Wheel(WPARAM wParam, LPARAM lParam) {
  // Wheel messages carry screen coordinates, unlike the button and move messages.
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(window_, &point);
  const LONG delta = GET_WHEEL_DELTA_WPARAM(wParam);
  const std::vector<PlacedComponent> placed = PlaceComponents(component_);
  InterfacePtr<IUnknown> target(MouseCapture::Instance().Holder());
  if (!target.IsSet()) target = InterfacePtr<IUnknown>(ComponentAtPoint(placed, point, PointTest::kVisiblePart));
  if (!target.IsSet()) target = InterfacePtr<IUnknown>(component_);
  for (InterfacePtr<IUnknown> current = target; current.IsSet(); current = ParentComponentOf(current.Get())) {
    const bool isRoot = SameComponent(current.Get(), component_);
    const PlacedComponent* entry = isRoot ? nullptr : FindPlaced(current.Get(), placed);
    const POINT origin = entry ? POINT{entry->bounds.left, entry->bounds.top} : POINT{0, 0};
    if (const auto input = FaceOf<IMouseWheelInput>(current.Get()); input.IsSet()) {
      const MouseWheelEvent event{point.x - origin.x, point.y - origin.y, delta};
      if (SUCCEEDED(input->OnMouseWheel(&event))) return true;
    }
    // The test follows the offer, so a target that is not placed in this window, such as a capture
    // holder elsewhere, is offered the wheel once and its ancestors are not.
    if (isRoot || !entry) return false;
  }
  return false;
}
