#pragma once
// "spacer": empty room in a layout, filled with its background colour when
// it has one.
#include "controls/common/TooltipComponent.h"
#include "interfaces/ControlClasses.h"

class Spacer : public TooltipComponent {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
};
