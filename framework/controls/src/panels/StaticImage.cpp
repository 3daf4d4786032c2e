/*
 * Shows one image over a background fill. The same image member answers IImageProperty, is read
 * from the element, gives the preferred size and does the painting.
 */
#include "controls/panels/StaticImage.h"

HRESULT StaticImage::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IImageProperty)) return Answer(static_cast<IImageProperty*>(&image_), out);
  return TooltipComponent::InnerQueryInterface(iid, out);
}

HRESULT StaticImage::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  image_.Read(element, "image");
  ReadEnabledTooltips(element);
  return TooltipComponent::Configure(element);
}

HRESULT StaticImage::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  // With no image there is no size to offer, so the base decides.
  if (!image_.IsSet()) return TooltipComponent::GetPreferredSize(size);
  *size = image_.Size();
  return S_OK;
}

HRESULT StaticImage::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  // The fill comes first, so it shows wherever the image leaves it uncovered.
  const RECT bounds = GetLocalRect();
  FillBackground(surface, &bounds);
  image_.Draw(surface);
  return S_OK;
}
