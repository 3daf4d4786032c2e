/*
 * Draws a white focus marker of width 1 for a rectangle when the surface offers IMnemonicDraw, and
 * draws nothing for other surfaces or a null one.
 */
#include "controls/common/FocusMarker.h"

#include "core/com/InterfacePtr.h"

void DrawFocusMarker(IDrawingSurface* surface, const RECT& rect) {
  constexpr long kWidth = 1;
  constexpr COLORREF kColour = 0xFFFFFF;
  InterfacePtr<IMnemonicDraw> marker;
  if (surface && SUCCEEDED(marker.QueryFrom(surface)) && marker.IsSet()) {
    marker->DrawFocusMarker(&rect, kWidth, kColour);
  }
}
