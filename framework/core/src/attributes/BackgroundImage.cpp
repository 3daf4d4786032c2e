/*
 * Resolves an element's "background" attribute to an image, stretches that image over the
 * component's local rectangle and derives a size from it. Read has to come first, because Draw and
 * ConfiguredSize rely on the id it stores, where -1 means no image.
 */
#include "core/attributes/BackgroundImage.h"

#include "core/attributes/AttributeValues.h"

bool BackgroundImage::Read(VisualComponent& component, IKSOXmlElement* element) {
  id = component.UseImageAttribute(element, "background", -1, VisualComponent::kRegisterImage);
  size = id != -1 ? component.GetImageSize(id) : SIZE{0, 0};
  return id != -1;
}

HRESULT BackgroundImage::Draw(VisualComponent& component, IDrawingSurface* surface) const {
  if (id == -1 || !surface) return E_FAIL;
  const RECT source = component.GetImageRect(id);
  const RECT area = component.GetLocalRect();
  surface->DrawImage(id, &source, &area, kDrawImageAlphaStretch);
  return S_OK;
}

// Each attribute overrides its own side: a 100x50 image with width="200" gives 200x50. An "auto"
// or unreadable value keeps the side as it was.
SIZE BackgroundImage::ConfiguredSize(IKSOXmlElement* element, SIZE fallback) const {
  SIZE result = IsSet() ? size : fallback;
  int value = 0;
  if (SUCCEEDED(ReadIntAttribute(element, "width", &value))) result.cx = value;
  if (SUCCEEDED(ReadIntAttribute(element, "height", &value))) result.cy = value;
  return result;
}
