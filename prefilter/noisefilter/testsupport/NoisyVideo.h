#pragma once
// Generated noisy 4:2:0 video for the kernel's tests and benchmark: a moving
// pattern plus noise, the same bytes for the same seed.
#include <cstdint>
#include <vector>

#include "noisefilter/FrameView.h"

// An owned frame: luma, then Cb, then Cr, each plane pitch x rows. With the
// pitches width and width/2 its bytes are one I420 frame.
class TestFrame {
 public:
  TestFrame(unsigned width, unsigned height, unsigned lumaPitch, unsigned chromaPitch);

  FrameView View();
  std::vector<uint8_t>& Bytes() { return bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  unsigned Width() const { return width_; }
  unsigned Height() const { return height_; }
  unsigned LumaPitch() const { return lumaPitch_; }
  unsigned ChromaPitch() const { return chromaPitch_; }

 private:
  unsigned width_, height_, lumaPitch_, chromaPitch_;
  std::vector<uint8_t> bytes_;
};

class NoisyVideo {
 public:
  // noise: the largest change the noise makes to a pixel, either way.
  NoisyVideo(uint32_t seed, int noise) : seed_(seed), noise_(noise) {}

  // Fills every byte of the frame, its padding too, as frame number `index`.
  void Render(unsigned index, TestFrame& frame) const;

 private:
  uint32_t seed_;
  int noise_;
};
