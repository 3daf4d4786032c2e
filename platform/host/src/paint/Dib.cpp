/*
 * Owns a GDI bitmap whose pixels can also be read and written directly in memory. Make is the way
 * to a filled image; a refused size or failed creation gives an empty Dib, which callers detect
 * with IsValid. Moving hands over bitmap, pixels and size together and leaves the source empty, so
 * the bitmap is deleted once.
 */
#include "paint/Dib.h"

#include <algorithm>
#include <utility>

#include "images/ImageLimits.h"

Dib::Dib(Dib&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)),
      pixels_(std::exchange(other.pixels_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Dib& Dib::operator=(Dib&& other) noexcept {
  // Without this test a self-move would delete the bitmap it is about to keep.
  if (this != &other) {
    Reset();
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    pixels_ = std::exchange(other.pixels_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

void Dib::Reset() {
  // The pixel memory belongs to the bitmap and goes with it, so pointers from Pixels end here.
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
}

BITMAPINFO Dib::Info() const {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

Dib Dib::Make(long width, long height, std::uint32_t fill) {
  Dib dib;
  // Callers that take sizes from layouts check and report them first; this
  // stops the rest (a back buffer of a huge window) from taking gigabytes.
  if (!ImageSizeAllowed(width, height)) return dib;
  // Info reads the size from the members, so they are set before it is called and zeroed again if
  // creation fails.
  dib.width_ = width;
  dib.height_ = height;
  const BITMAPINFO info = dib.Info();
  void* bits = nullptr;
  dib.bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib.bitmap_) {
    dib.width_ = dib.height_ = 0;
    return dib;
  }
  dib.pixels_ = static_cast<std::uint32_t*>(bits);
  dib.Fill(fill);
  return dib;
}

void Dib::Fill(std::uint32_t fill) {
  // Rows of 32-bit pixels have no padding, so the image is one unbroken run.
  if (pixels_) std::fill(pixels_, pixels_ + width_ * height_, fill);
}

std::uint32_t PixelFromColour(COLORREF colour) {
  // Red and blue change places: COLORREF 0x00332211 becomes pixel 0x00112233.
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

COLORREF ColourFromPixel(std::uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
