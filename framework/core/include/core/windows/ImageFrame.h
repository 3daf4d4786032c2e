#pragma once
// "imageframe": cuts the window to the opaque pixels of its "image" (a pixel
// whose top byte is 0xFF is transparent) and scales that shape with the
// window.
#include "core/windows/ShapedFrame.h"

class ImageFrame : public ShapedFrame {
 public:
  // "image": E_FAIL when missing or unknown to the site's image service.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // E_FAIL unattached, without an image or when no region can be built;
  // E_INVALIDARG below 1 x 1.
  HRESULT STDMETHODCALLTYPE Resize(SIZE size) override;

 private:
  long image_ = -1;
};
