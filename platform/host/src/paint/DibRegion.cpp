/*
 * Builds a window region by joining one-pixel-high rectangles, one for each unbroken run of pixels
 * that differ from the key colour.
 */
#include "paint/DibRegion.h"

HRGN RegionFromImage(const Dib& image) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (!region) return nullptr;
  for (long y = 0; y < image.Height(); ++y) {
    long x = 0;
    while (x < image.Width()) {
      while (x < image.Width() && image.At(x, y) == 0x00FF00FF) ++x;
      const long start = x;
      while (x < image.Width() && image.At(x, y) != 0x00FF00FF) ++x;
      // Solid pixels 2 to 4 of row 3 give the rectangle (2, 3, 5, 4). A row that ends in the key
      // colour leaves an empty last run, which is skipped.
      if (x > start) {
        HRGN run = CreateRectRgn(start, y, x, y + 1);
        CombineRgn(region, region, run, RGN_OR);
        DeleteObject(run);
      }
    }
  }
  return region;
}
