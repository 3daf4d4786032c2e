/*
 * Keeps a component's background image and passes its background colour through. The image is held
 * here as an id, -1 for none, together with its size, while the colour lives in the component.
 */
#include "controls/common/BackgroundImageProperty.h"

HRESULT BackgroundImageProperty::GetImage(long* imageId) {
  if (!imageId) return E_INVALIDARG;
  *imageId = image_.id;
  return S_OK;
}

HRESULT BackgroundImageProperty::SetImage(long imageId) {
  if (imageId == image_.id) return S_OK;
  // Changing 7 to 9 removes 7, adds 9 and reads the new size. Changing 7 to -1 just removes 7 and
  // leaves the size at 0 by 0.
  if (image_.id != -1) component_.images().RemoveImage(image_.id);
  image_.id = imageId;
  image_.size = {0, 0};
  if (imageId != -1) {
    component_.images().AddImage(imageId);
    image_.size = component_.GetImageSize(imageId);
  }
  component_.Invalidate(0);
  return S_OK;
}

HRESULT BackgroundImageProperty::GetBackgroundColor(COLORREF* colour) {
  if (!colour) return E_INVALIDARG;
  *colour = component_.HasBackgroundColor() ? component_.BackgroundColor() : VisualComponent::kNoBackground;
  return S_OK;
}

HRESULT BackgroundImageProperty::SetBackgroundColor(COLORREF colour) {
  component_.SetBackgroundColor(colour);
  return S_OK;
}

HRESULT BackgroundImageProperty::ClearBackgroundColor() {
  component_.ClearBackgroundColor();
  return S_OK;
}

bool BackgroundImageProperty::Read(IKSOXmlElement* element, const char* attribute) {
  image_.id = component_.UseImageAttribute(element, attribute, -1, VisualComponent::kRegisterImage);
  image_.size = image_.id != -1 ? component_.GetImageSize(image_.id) : SIZE{0, 0};
  // Tells the caller whether the attribute gave an image, so it can choose another background if
  // not.
  return image_.IsSet();
}

void BackgroundImageProperty::Draw(IDrawingSurface* surface) const {
  image_.Draw(component_, surface);
}
