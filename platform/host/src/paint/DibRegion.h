#pragma once
// The shape of an image as a window region: every pixel but the key colour
// magenta (0x00FF00FF) belongs to it.
#include <windows.h>

#include "paint/Dib.h"

// A new region (the caller owns it), or null when it cannot be made.
HRGN RegionFromImage(const Dib& image);
