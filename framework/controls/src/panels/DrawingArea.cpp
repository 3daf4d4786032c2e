/*
 * Provides a surface that its listeners paint. Draw lays down the colour and the tiled image, then
 * passes the surface on to them. AreaSized goes to all listeners whenever OnSized runs, and to a
 * new listener as soon as it is added.
 */
#include "controls/panels/DrawingArea.h"

#include "core/components/EventFunctor.h"

namespace {

using AreaSizedFunctor = EventCall<&IPaintListener::AreaSized, SenderHold::Identity>;
using PaintFunctor = EventCall<&IPaintListener::Paint, SenderHold::AsGiven>;

}  // namespace

HRESULT DrawingArea::Configure(IKSOXmlElement* element) {
  const HRESULT hr = ComponentBase::Configure(element);
  if (FAILED(hr)) return hr;
  // An image number of -1 means none, and Draw then skips the tiling.
  background_ = -1;
  if (element->HasAttribute("background") == S_OK && SUCCEEDED(ReadImageAttribute(element, "background", &background_))) {
    images().AddImage(background_);
    backgroundBounds_ = GetImageRect(background_);
  }
  return hr;
}

HRESULT DrawingArea::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT rect = GetLocalRect();
  FillBackground(surface, &rect);
  if (background_ != -1) surface->DrawImage(background_, &backgroundBounds_, &rect, kDrawImageTile);
  // Listeners paint last, so their work lies over the background. They get the whole local
  // rectangle, whatever rectangle Draw was given.
  PaintFunctor paint(surface, &rect, Identity());
  NotifyListeners(paint);
  return S_OK;
}

void DrawingArea::OnSized() {
  ComponentBase::OnSized();
  AreaSizedFunctor sized(Identity());
  NotifyListeners(sized);
}

HRESULT DrawingArea::SetOption(long flag) {
  option_ = flag != 0;
  return S_OK;
}

HRESULT DrawingArea::SetBackgroundColor(COLORREF color) {
  VisualComponent::SetBackgroundColor(color);
  return ComponentBase::Invalidate(0);
}

HRESULT DrawingArea::AddListener(IUnknown* listener) {
  const HRESULT hr = ComponentObject::AddListener(listener);
  if (FAILED(hr)) return hr;
  AreaSizedFunctor sized(Identity());
  // Applied to the new listener alone; NotifyListeners would repeat the event to those already
  // there.
  sized.Apply(listener);
  return hr;
}
