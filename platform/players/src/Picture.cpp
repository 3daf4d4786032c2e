/*
 * Makes moving test pictures and paints 32-bit pictures into a device context. TestPattern sizes
 * and fills the pixels and makes the source rectangle the whole picture, but sets no destination;
 * that has to be filled in before Draw, which stretches source onto destination.
 */
#include "players/Picture.h"

namespace players {

void Picture::Draw(HDC dc) const {
  if (Empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, destination.left, destination.top, destination.right - destination.left,
                destination.bottom - destination.top, source.left, source.top, source.right - source.left,
                source.bottom - source.top, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

Picture TestPattern(long width, long height, unsigned frame) {
  static constexpr std::uint32_t kBars[] = {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000,
                                             0xC000C0, 0xC00000, 0x0000C0, 0x101010};
  constexpr long kBarCount = sizeof kBars / sizeof kBars[0];
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  picture.source = {0, 0, width, height};
  // The bars move left by 4 pixels a frame and wrap round: at frame 10 the colour shown at x is
  // the one that stood at x + 40.
  const long shift = static_cast<long>(frame * 4 % width);
  const long box = height / 4;
  // The remainder keeps the whole box in the picture: at 640 by 480 the box is 120 wide and its
  // left edge stays below 520. This needs a width greater than a quarter of the height.
  const long boxLeft = static_cast<long>(frame * 6 % (width - box));
  const long boxTop = (height - box) / 2;
  for (long y = 0; y < height; ++y) {
    for (long x = 0; x < width; ++x) {
      // At width 640 and shift 0, x = 100 gives 100 * 8 / 640 = 1, the second bar.
      const long bar = ((x + shift) % width) * kBarCount / width;
      const bool inBox = x >= boxLeft && x < boxLeft + box && y >= boxTop && y < boxTop + box;
      picture.pixels[static_cast<size_t>(y) * width + x] = inBox ? 0xFFFFFF : kBars[bar];
    }
  }
  return picture;
}

}  // namespace players
