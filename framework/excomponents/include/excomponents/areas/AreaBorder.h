#pragma once
// The border of the bordered areas (area base, scrollable area): flat, four
// bands of the border colour, or sunken, eight bands of half the width in
// the system's 3D colours around one band of the border colour.
#include <windows.h>

#include <vector>

#include "interfaces/DrawingSurface.h"

struct AreaBand {
  RECT rect;
  COLORREF colour;
};

// The bands in painting order; none for a border of 0. System colours are
// read at each call, so they follow the platform's scheme.
std::vector<AreaBand> AreaBorderBands(SIZE size, long border, COLORREF colour, bool sunken);

void PaintAreaBorder(IDrawingSurface* surface, SIZE size, long border, COLORREF colour, bool sunken);
