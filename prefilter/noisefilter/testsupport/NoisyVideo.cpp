/*
 * Builds test frames from a formula plus seeded noise. Render takes a view of the frame's single
 * buffer and fills the planes in turn, drawing from one generator, so the order of planes and the
 * pitches both affect the noise.
 */
#include "NoisyVideo.h"

#include <algorithm>
#include <random>

TestFrame::TestFrame(unsigned width, unsigned height, unsigned lumaPitch, unsigned chromaPitch)
    : width_(width),
      height_(height),
      lumaPitch_(lumaPitch),
      chromaPitch_(chromaPitch),
      bytes_(static_cast<size_t>(lumaPitch) * height + static_cast<size_t>(chromaPitch) * height) {}

// The pointers lead into bytes_ and hold until that vector is reallocated. For 64x48 with pitches
// 64 and 32, Cb starts at 3072 and Cr at 3840, of 4608 bytes.
FrameView TestFrame::View() {
  uint8_t* y = bytes_.data();
  uint8_t* cb = y + static_cast<size_t>(lumaPitch_) * height_;
  uint8_t* cr = cb + static_cast<size_t>(chromaPitch_) * (height_ / 2);
  return {y, cb, cr, lumaPitch_, chromaPitch_, width_, height_};
}

namespace {

// Diagonal bands drifting right and a bright square sliding down and across,
// so some areas stand still, some move a little and some a lot.
int Pattern(unsigned x, unsigned y, unsigned index, unsigned scale, int base) {
  const int band = static_cast<int>(((x + y + 2 * index) / (6 * scale)) % 4) * 24;
  const unsigned side = 24 / scale + 4;
  // The position wraps at 200 and 150 whatever the frame's size: at index 70 and scale 1 the
  // square is at left 10, top 140.
  const unsigned left = (3 * index) / scale % 200, top = (2 * index) / scale % 150;
  const bool inSquare = x >= left && x < left + side && y >= top && y < top + side;
  return base + band + (inSquare ? 60 : 0);
}

void RenderPlane(const PlaneView& plane, unsigned index, unsigned scale, int base, int noise, std::mt19937& rng) {
  std::uniform_int_distribution<int> spread(-noise, noise);
  for (unsigned y = 0; y < plane.height; ++y) {
    for (unsigned x = 0; x < plane.pitch; ++x) {
      const int value = Pattern(x, y, index, scale, base) + (noise ? spread(rng) : 0);
      // Cr can reach 120 + 72 + 60 = 252 before noise, so noise of 10 could give 262; without the
      // clamp the cast would wrap it to 6.
      plane.Row(y)[x] = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
  }
}

}  // namespace

void NoisyVideo::Render(unsigned index, TestFrame& frame) const {
  // Seeding per frame lets frames be rendered in any order: seed 5, index 3 gives 39598.
  std::mt19937 rng(seed_ * 7919u + index);
  const FrameView view = frame.View();
  RenderPlane({view.y, view.width, view.height, view.lumaPitch}, index, 1, 40, noise_, rng);
  RenderPlane({view.cb, view.width / 2, view.height / 2, view.chromaPitch}, index, 2, 90, noise_ / 2, rng);
  RenderPlane({view.cr, view.width / 2, view.height / 2, view.chromaPitch}, index, 2, 120, noise_ / 2, rng);
}
