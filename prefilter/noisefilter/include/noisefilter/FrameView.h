#pragma once
// One planar 4:2:0 frame in the caller's memory: a luma plane and two chroma
// planes of half its width and height.
#include <cstdint>

struct PlaneView {
  uint8_t* pixels;
  unsigned width;
  unsigned height;
  unsigned pitch;

  uint8_t* Row(unsigned y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

struct FrameView {
  uint8_t* y;
  uint8_t* cb;
  uint8_t* cr;
  unsigned lumaPitch;
  unsigned chromaPitch;
  unsigned width;
  unsigned height;

  PlaneView Luma() const { return {y, width, height, lumaPitch}; }
  PlaneView Cb() const { return {cb, width / 2, height / 2, chromaPitch}; }
  PlaneView Cr() const { return {cr, width / 2, height / 2, chromaPitch}; }
};
