#pragma once
// "spacer": empty room in a layout, filled with its background colour when
// it has one.
#include "controls/TooltipComponent.h"

OSTREL_GUID(CLSID_Spacer, 0xA7525B6E, 0xEC3A, 0x40BD, 0xA9, 0xC0, 0x46, 0x04, 0x37, 0x06, 0xEA, 0x99);

class Spacer : public TooltipComponent {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
};
