#include "excomponents/areas/AreaBorder.h"

std::vector<AreaBand> AreaBorderBands(SIZE size, long border, COLORREF colour, bool sunken) {
  const long w = size.cx;
  const long h = size.cy;
  const long b = border;
  if (b <= 0) return {};
  if (!sunken) return {{{0, 0, w, b}, colour}, {{0, 0, b, h}, colour}, {{w - b, 0, w, h}, colour}, {{0, h - b, w, h}, colour}};
  const long half = b / 2;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  return {
      {{0, 0, w, half}, shadow},               {{0, half, w, b}, colour},
      {{0, half, half, h}, shadow},            {{half, half, b, h}, dark},
      {{w - b, half, w - half, h}, light},     {{w - half, 0, w, h}, highlight},
      {{half, h - b, w - half, h - half}, light}, {{0, h - half, w, h}, highlight},
  };
}

void PaintAreaBorder(IDrawingSurface* surface, SIZE size, long border, COLORREF colour, bool sunken) {
  for (const AreaBand& band : AreaBorderBands(size, border, colour, sunken)) surface->FillRectangle(&band.rect, band.colour);
}
