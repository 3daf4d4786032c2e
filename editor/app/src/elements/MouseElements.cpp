/*
 * Turns mouse events into values. The hot spot element gives the index of the rectangle pressed or
 * hovered over, with -1 for none; the drag element gives the pointer's position from a press to
 * its release. pressed_ gates the drag, so moves without a press change nothing.
 */
#include "app/MouseElements.h"

namespace {
// A press or release with anything in the flags' high word (a double click)
// is not a plain one.
bool IsPlainForHotSpot(const CQVEvent& event) { return (event.flags & 0xFFFF0000u) == 0; }
// Drags follow the left button alone, without a double click.
bool IsPlainForDrag(const CQVEvent& event) { return (event.flags & 0xFFFF0003u) == 0; }
}  // namespace

int CHotSpotElement::HitTest(int x, int y) const {
  RECT spot;
  for (int i = 0; i < spots.GetCount(); ++i) {
    if (FAILED(spots.GetItem(i, &spot))) continue;
    // The right and bottom edges lie outside: a spot from 0 to 10 holds x 9 but not 10, so spots
    // that share an edge do not both match. Where spots overlap, the lowest index wins.
    if (spot.left <= x && x < spot.right && spot.top <= y && y < spot.bottom) return i;
  }
  return -1;
}

void CHotSpotElement::OnControlEvent(CQVEvent& event) {
  if (event.type != kQVMouseEvent) return;
  switch (event.code) {
    case kQVMouseDown:
      if (IsPlainForHotSpot(event)) {
        const int index = HitTest(event.X(), event.Y());
        // With ignoreMisses_ set, a press beside the spots keeps the earlier index.
        if (index >= 0 || !ignoreMisses_) pressed_.SetValue(index);
      }
      break;
    case kQVMouseUp:
      if (IsPlainForHotSpot(event) && clearOnRelease_) pressed_.SetValue(-1);
      break;
    case kQVMouseMove:
      hover_.SetValue(HitTest(event.X(), event.Y()));
      break;
  }
}

void CDragElement::OnControlEvent(CQVEvent& event) {
  if (event.type != kQVMouseEvent || !IsPlainForDrag(event)) return;
  const POINT at{event.X(), event.Y()};
  switch (event.code) {
    case kQVMouseDown:
      if (pressed_) return;
      SetPressed(true);
      point_.SetValue(at);
      // Capture keeps the moves and the release coming while the pointer is outside the window.
      if (GetControl()) GetControl()->SetCapture();
      break;
    case kQVMouseMove:
      if (pressed_) point_.SetValue(at);
      break;
    case kQVMouseUp:
      if (!pressed_) return;
      SetPressed(false);
      point_.SetValue(at);
      if (GetControl()) GetControl()->ReleaseCapture();
      break;
  }
}

void CDragElement::OnEvent60002() {
  // Ends a drag still under way; point_ keeps its last position, as there is no event to take one
  // from.
  if (!pressed_) return;
  SetPressed(false);
  if (GetControl()) GetControl()->ReleaseCapture();
}

void CDragElement::SetPressed(bool pressed) {
  pressed_ = pressed;
  pressedValue_.SetValue(pressed);
}
