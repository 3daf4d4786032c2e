/*
 * Draws the slider's track and thumb and passes their input to the owning slider, which holds the
 * value and decides what a press or drag means. The thumb keeps its own pressed and hovered state
 * to choose its image, while the track asks the owner for the thumb's centre at each enabled draw.
 * Both tolerate a missing owner, since the slider clears it when it lets go of them.
 */
#include "controls/values/SliderParts.h"

#include "controls/common/FocusMarker.h"
#include "controls/common/ImagePieces.h"
#include "controls/values/Slider.h"
#include "interfaces/DrawingServiceFaces.h"


void SliderTrack::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  Invalidate(0);
}

HRESULT SliderTrack::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT whole = GetLocalRect();
  if (!IsEffectivelyEnabled()) {
    DrawImagePiece(*this, surface, images_.disabled, whole, whole);
    return S_OK;
  }
  // Without an owner the track is split in the middle as if horizontal.
  POINT centre{whole.right / 2, whole.bottom / 2};
  if (owner_) centre = owner_->ThumbCentre();
  const bool horizontal = !owner_ || owner_->IsHorizontal();
  RECT filled = whole;
  RECT rest = whole;
  if (horizontal) {
    // The two pieces meet under the thumb's centre. On a horizontal track 200 wide with the centre
    // at 60, the filled image covers 0 to 60 and the enabled image 60 to 200.
    filled.right = rest.left = centre.x;
  } else {
    filled.bottom = rest.top = centre.y;
  }
  DrawImagePiece(*this, surface, images_.filled, whole, filled);
  DrawImagePiece(*this, surface, images_.enabled, whole, rest);
  if (!focused_) return S_OK;
  if (images_.focus != -1) {
    DrawImagePiece(*this, surface, images_.focus, whole, whole);
    return S_OK;
  }
  DrawFocusMarker(surface, whole);
  return S_OK;
}

HRESULT SliderTrack::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  // A disabled slider shows its value but lets nobody change it.
  if (owner_ && IsEffectivelyEnabled()) owner_->TrackPressed(*event);
  return S_OK;
}

HRESULT SliderTrack::OnButtonUp(const MouseEvent*) {
  // No check for an enabled state here: a press that began before the slider was disabled must
  // still end, and TrackReleased ignores a release without a press.
  if (owner_) owner_->TrackReleased();
  return S_OK;
}

HRESULT SliderTrack::OnMouseEnter(const MouseEvent*) {
  if (owner_) owner_->TrackEntered();
  return S_OK;
}

HRESULT SliderTrack::OnMouseLeave(const MouseEvent*) {
  if (owner_) owner_->TrackLeft();
  return S_OK;
}

HRESULT SliderTrack::OnMouseMove(const MouseEvent* event) {
  // The track is placed at the slider's origin, so its coordinates can be passed on unchanged.
  if (event && owner_) owner_->TrackMoved(POINT{event->x, event->y});
  return S_OK;
}

long SliderThumb::CurrentImage() {
  // Pressed is tested first because a thumb being dragged is usually hovered too.
  if (pressed_) return images_.depressed;
  if (hovered_) return images_.mouseOver;
  if (!IsEffectivelyEnabled()) return images_.disabled;
  return images_.enabled;
}

HRESULT SliderThumb::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const long image = CurrentImage();
  if (image == -1) return S_OK;
  const SIZE size = GetImageSize(image);
  const RECT bounds = GetLocalRect();
  // An image of another size stays centred and may overhang: 20 wide in a thumb of 16 starts at
  // -2.
  const long left = (bounds.right - size.cx) / 2;
  const long top = (bounds.bottom - size.cy) / 2;
  const RECT source{0, 0, size.cx, size.cy};
  const RECT destination{left, top, left + size.cx, top + size.cy};
  return surface->DrawImage(image, &source, &destination, kDrawImageAlphaStretch);
}

HRESULT SliderThumb::HitTest(POINT point) {
  if (!ContainsPoint(point)) return E_FAIL;
  if (!byPixels_) return S_OK;
  InterfacePtr<IDrawingService> drawing;
  // Without a drawing service the pixels cannot be tested, so the point counts as a miss.
  if (FAILED(GetDrawingService(drawing.Receive())) || !drawing.IsSet()) return E_FAIL;
  const RECT rect = GetLocalRect();
  // Tests the image now on show, so the clickable shape changes with the thumb's state.
  return drawing->HitTestPixel(CurrentImage(), &rect, point) == S_OK ? S_OK : E_FAIL;
}

// Mouse positions are relative to the thumb, which itself moves during a drag. Adding its current
// origin gives steady slider coordinates: origin 40 and event 5 make 45.
POINT SliderThumb::InSlider(const MouseEvent& event) {
  POINT origin{};
  GetPosition(&origin);
  return {origin.x + event.x, origin.y + event.y};
}

HRESULT SliderThumb::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  if ((event->flags & kMouseRight) || !IsEffectivelyEnabled()) return S_OK;
  pressed_ = true;
  // Capture keeps the drag going when the pointer runs off the thumb.
  CaptureMouse();
  if (owner_) owner_->ThumbPressed(InSlider(*event));
  Invalidate(0);
  return S_OK;
}

HRESULT SliderThumb::OnButtonUp(const MouseEvent* event) {
  // A release that did not start with a press on this thumb is ignored, so the owner gets no stray
  // end event.
  if (!event || !pressed_) return S_OK;
  ReleaseMouse();
  pressed_ = false;
  if (owner_) owner_->ThumbReleased(InSlider(*event));
  Invalidate(0);
  return S_OK;
}

HRESULT SliderThumb::OnMouseEnter(const MouseEvent*) {
  hovered_ = true;
  if (owner_) owner_->ThumbHovered();
  Invalidate(0);
  return S_OK;
}

HRESULT SliderThumb::OnMouseLeave(const MouseEvent*) {
  hovered_ = false;
  if (owner_) owner_->ThumbHovered();
  Invalidate(0);
  return S_OK;
}

HRESULT SliderThumb::OnMouseMove(const MouseEvent* event) {
  if (event && pressed_ && owner_) owner_->ThumbDragged(InSlider(*event));
  return S_OK;
}

HRESULT SliderThumb::OnKeyDown(const KeyEvent* key) {
  // Keys and wheel turns that reach the thumb act on the slider; without an owner they are
  // answered as unused.
  return owner_ ? owner_->OnKeyDown(key) : E_FAIL;
}

HRESULT SliderThumb::OnKeyPress(const KeyEvent* key) {
  return owner_ ? owner_->OnKeyPress(key) : E_FAIL;
}

HRESULT SliderThumb::OnKeyUp(const KeyEvent* key) {
  return owner_ ? owner_->OnKeyUp(key) : E_FAIL;
}

HRESULT SliderThumb::OnMouseWheel(const MouseWheelEvent* event) {
  return owner_ ? owner_->OnMouseWheel(event) : E_FAIL;
}
