#pragma once
// The focus marker of the self-drawn controls that have no focus image: a
// dotted ring over the rectangle, drawn by surfaces that can (the extended
// drawing face); others draw nothing.
#include <windows.h>

#include "interfaces/DrawingSurface.h"

void DrawFocusMarker(IDrawingSurface* surface, const RECT& rect);
