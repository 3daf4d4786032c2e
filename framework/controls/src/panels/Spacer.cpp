/*
 * Paints nothing but its background, over its whole local rectangle, and reads its tooltips before
 * the base configures itself.
 */
#include "controls/panels/Spacer.h"

HRESULT Spacer::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadEnabledTooltips(element);
  return TooltipComponent::Configure(element);
}

HRESULT Spacer::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT bounds = GetLocalRect();
  FillBackground(surface, &bounds);
  return S_OK;
}
