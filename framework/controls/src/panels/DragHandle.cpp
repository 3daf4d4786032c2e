/*
 * Reports a mouse drag to listeners as a start, moves and an end, on top of an image button's
 * pressed and hover tracking. OnButtonDown stores the start point, OnMouseMove sends offsets from
 * it while the mouse is pressed, and OnButtonUp ends the drag. Nothing is moved here; that is left
 * to the listeners.
 */
#include "controls/panels/DragHandle.h"

#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"

DragHandle::DragHandle() {
  SetPrimaryImageAttribute("enabledimg", kRegisterImage, true);
}

HRESULT DragHandle::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadEnabledTooltips(element);
  // A handle is for the mouse only: it has no key of its own, so the focus
  // would only stop there and show on nothing but its own border.
  VisualComponent::SetFocusable(false);
  const HRESULT hr = ImageButtonBase::Configure(element);
  if (FAILED(hr)) return hr;
  states_.Read(*this, element);
  cursor_ = ReadCursorAttribute(site(), element, "cursor");
  return hr;
}

HRESULT DragHandle::OnButtonDown(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonDown(event);
  if (FAILED(hr)) return hr;
  start_ = {event->x, event->y};
  DragEventFunctor1 started(Identity(), event);
  NotifyListeners(started);
  return hr;
}

HRESULT DragHandle::OnMouseMove(const MouseEvent* event) {
  if (!event || !IsMousePressed()) return S_OK;
  // The offset is taken from the press point, not from the last move: pressed at (10, 10) and now
  // at (14, 7) gives (4, -3).
  const POINT offset{event->x - start_.x, event->y - start_.y};
  DragEventFunctor3 moved(Identity(), event, &offset);
  NotifyListeners(moved);
  return S_OK;
}

HRESULT DragHandle::OnButtonUp(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonUp(event);
  if (FAILED(hr) || !event) return hr;
  DragEventFunctor2 ended(Identity(), event);
  NotifyListeners(ended);
  // OnMouseLeave keeps the cursor while the mouse is pressed, so a drag that ends outside the
  // handle gives it back here.
  activeCursor_.reset();
  return hr;
}

HRESULT DragHandle::OnMouseEnter(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnMouseEnter(event);
  if (!IsMousePressed() && cursor_ != -1 && IsEffectivelyEnabled()) {
    // The old cursor object must go first. Assignment alone would build the new one before
    // destroying the old, whose cleanup would then run last.
    activeCursor_.reset();
    activeCursor_ = std::make_unique<ScopedCursor>(site(), 0, cursor_);
  }
  return hr;
}

HRESULT DragHandle::OnMouseLeave(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnMouseLeave(event);
  if (!IsMousePressed()) activeCursor_.reset();
  return hr;
}

long* DragHandle::ImageField(const char* name) { return states_.Field(name); }

bool DragHandle::HoldsImage(long imageId) const {
  return states_.Holds(imageId) || ImageButtonBase::HoldsImage(imageId);
}

long* DragHandle::CurrentImageField() {
  // The order sets the priority: disabled, then pressed, then hover. A key counts as a press only
  // with the focus.
  if (!IsEffectivelyEnabled()) return &states_.disabled;
  if (IsMousePressed() || (VisualComponent::HasFocus() && IsKeyPressed())) return &states_.depressed;
  if (IsMouseOver()) return &states_.mouseOver;
  return &states_.enabled;
}

HRESULT DragHandle::DrawButton(IDrawingSurface* surface, const RECT& rect) {
  DrawImageAndLabel(surface, rect, CurrentImage(), POINT{0, 0}, kImageFills, -1);
  return S_OK;
}
