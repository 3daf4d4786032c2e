#pragma once
// Generated I420 frames and what a kernel of its own makes of them, to hold
// the prefilter's output against.
#include <gtest/gtest.h>

#include <vector>

#include "NoisyVideo.h"
#include "noisefilter/NoiseReductionKernel.h"
#include "noisefilter/ProcessorFeatures.h"

namespace testsupport {

inline std::vector<uint8_t> NoisyI420Frame(unsigned width, unsigned height, unsigned index) {
  TestFrame frame(width, height, width, width / 2);
  NoisyVideo(5, 20).Render(index, frame);
  return frame.Bytes();
}

// A kernel started as the prefilter starts its own, running `modes`.
class KernelReference {
 public:
  KernelReference(unsigned width, unsigned height, unsigned modes)
      : kernel_(DetectProcessorFeatures().mmx), width_(width), height_(height) {
    kernel_.Reset(width, height);
    kernel_.SetEnabled(1);
    kernel_.SetModes(modes);
  }

  std::vector<uint8_t> Filter(std::vector<uint8_t> bytes) {
    uint8_t* cb = bytes.data() + width_ * height_;
    uint8_t* cr = cb + (width_ / 2) * (height_ / 2);
    EXPECT_EQ(kernel_.ProcessFrame(bytes.data(), cb, cr, width_, width_ / 2, width_, height_), 1);
    return bytes;
  }

 private:
  NoiseReductionKernel kernel_;
  unsigned width_, height_;
};

}  // namespace testsupport
