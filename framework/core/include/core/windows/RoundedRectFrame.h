#pragma once
// "roundedrectframe": rounded corners of "ellipsewidth" x "ellipseheight"
// (20 x 20 by default); "topleft", "topright", "bottomleft" and
// "bottomright" ("width,height") give a corner its own, flatter rounding.
#include <vector>

#include "core/windows/ShapedFrame.h"

class RoundedRectFrame : public ShapedFrame {
 public:
  // Always S_OK for an element.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // E_FAIL unattached.
  HRESULT STDMETHODCALLTYPE Resize(SIZE size) override;

 private:
  struct Corner {
    bool top;
    bool left;
    long ellipseWidth;
    long ellipseHeight;
  };

  long ellipseWidth_ = 20;
  long ellipseHeight_ = 20;
  std::vector<Corner> corners_;
};
