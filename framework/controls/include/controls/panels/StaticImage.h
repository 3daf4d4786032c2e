#pragma once
// "staticimage": one image ("image") stretched over the component; its
// natural size is the image's.
#include "controls/common/BackgroundImageProperty.h"
#include "controls/common/TooltipComponent.h"
#include "interfaces/ControlClasses.h"

class StaticImage : public TooltipComponent {
 public:
  StaticImage() : image_(*this) {}

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // The image's size; the current size without an image.
  HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  IImageProperty* Image() { return &image_; }

 private:
  BackgroundImageProperty image_;
};
