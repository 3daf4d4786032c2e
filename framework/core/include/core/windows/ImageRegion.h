#pragma once
// Window regions cut from 32-bit images: every run of opaque pixels of a row
// becomes a one-pixel-high rectangle, and rows repeating the row above only
// make its rectangles taller. Images of another depth, or with a row stride
// that is not a multiple of 4, give no region.
#include <windows.h>

#include "interfaces/DrawingServiceFaces.h"

// Which pixels the window shows through.
using TransparentPixelTest = bool (*)(DWORD pixel);
// The colour key of window backgrounds: exactly 0x00FF00FF.
bool IsMagentaKey(DWORD pixel);
// The rule of image frames: a top byte of 0xFF.
bool IsTopByteTransparent(DWORD pixel);

// The region of the image's opaque pixels, rows shifted down by `menuHeight`
// with the band {0, 0, width, menuHeight} on top when it is above 0. Null
// when the image does not qualify (or GDI fails). The caller owns the region.
HRGN CreateRegionFromPixels(const ImagePixels& image, TransparentPixelTest transparent, long menuHeight);

// The same for an image of the drawing service, locked for the scan.
HRGN CreateRegionFromImage(IDrawingService* drawing, long imageId, TransparentPixelTest transparent,
                           long menuHeight);

// A new region: `region` scaled by the factors. Null on failure.
HRGN CreateScaledRegion(HRGN region, float scaleX, float scaleY);
