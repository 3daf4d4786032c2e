/*
 * Keeps a window's background, an optional image and an optional colour, and paints it. Configure
 * takes both from the layout element; the setters change them later and invalidate through
 * geometry_ so that the change gets drawn. Draw uses just one source per call: the image, else the
 * colour, else the system face colour if the window is framed.
 */
#include "core/windows/WindowBackground.h"

HRESULT WindowBackground::GetImage(long* imageId) {
  if (!imageId) return E_INVALIDARG;
  *imageId = image_;
  return S_OK;
}

HRESULT WindowBackground::SetImage(long imageId) {
  if (imageId == image_) return S_OK;
  image_ = imageId;
  geometry_.InvalidateArea(nullptr);
  return S_OK;
}

HRESULT WindowBackground::GetBackgroundColor(COLORREF* colour) {
  if (!colour) return E_INVALIDARG;
  if (!hasColour_) return E_FAIL;
  *colour = colour_;
  return S_OK;
}

HRESULT WindowBackground::SetBackgroundColor(COLORREF colour) {
  // ClearBackgroundColor leaves the old value in colour_, so comparing colours alone would miss a
  // repaint when the same colour is set again after a clear.
  const bool changed = !hasColour_ || colour != colour_;
  colour_ = colour;
  hasColour_ = true;
  if (changed) geometry_.InvalidateArea(nullptr);
  return S_OK;
}

HRESULT WindowBackground::ClearBackgroundColor() {
  hasColour_ = false;
  geometry_.InvalidateArea(nullptr);
  return S_OK;
}

void WindowBackground::Configure(IKSOXmlElement* element, AttributeReader& reader) {
  window_.ReadImageAttribute(element, "background", &image_);
  // Without the attribute the colour state stays as it was; with one that ReadColor answers with
  // 0, the colour is switched off.
  if (element->HasAttribute("bgcolor") == S_OK) hasColour_ = reader.ReadColor("bgcolor", &colour_, false) != 0;
}

HRESULT WindowBackground::Draw(IDrawingSurface* surface, const RECT& client, bool framed) {
  if (image_ != -1) {
    const RECT source = window_.GetImageRect(image_);
    return surface->DrawImage(image_, &source, &client, kDrawImageAlphaStretch);
  }
  if (hasColour_) return surface->FillRectangle(&client, colour_);
  if (framed) return surface->FillRectangle(&client, GetSysColor(COLOR_3DFACE));
  // Nothing was painted, and the caller learns it from the failure code.
  return E_FAIL;
}
