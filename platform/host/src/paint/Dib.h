#pragma once
// A 32-bit top-down DIB section: the pixel store of images and back buffers.
// The top byte of a pixel is its transparency: 0 opaque (what GDI leaves
// when it draws), 0xFF clear.
#include <windows.h>

#include <cstdint>

class Dib {
 public:
  Dib() = default;
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
  Dib(Dib&& other) noexcept;
  Dib& operator=(Dib&& other) noexcept;
  ~Dib() { Reset(); }

  // A new image of the size, every pixel `fill` (0xTTRRGGBB as stored).
  static Dib Make(long width, long height, std::uint32_t fill);

  // Every pixel `fill`.
  void Fill(std::uint32_t fill);

  bool IsValid() const { return bitmap_ != nullptr; }
  HBITMAP Bitmap() const { return bitmap_; }
  long Width() const { return width_; }
  long Height() const { return height_; }
  long Stride() const { return width_ * 4; }
  std::uint32_t* Pixels() const { return pixels_; }
  std::uint32_t& At(long x, long y) const { return pixels_[y * width_ + x]; }
  // The BITMAPINFO that describes the pixels, for the DIB drawing calls.
  BITMAPINFO Info() const;

 private:
  void Reset();

  HBITMAP bitmap_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  long width_ = 0;
  long height_ = 0;
};

// A pixel as stored from a COLORREF (0x00BBGGRR), opaque.
std::uint32_t PixelFromColour(COLORREF colour);
// The colour of a stored pixel, without its transparency.
COLORREF ColourFromPixel(std::uint32_t pixel);
