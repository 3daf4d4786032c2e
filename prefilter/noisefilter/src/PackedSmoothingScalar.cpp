#include <cstring>

#include "noisefilter/PackedSmoothing.h"

namespace {

uint8_t AbsDiff(uint8_t a, uint8_t b) { return a > b ? a - b : b - a; }

// Neighbours at exactly the range still count; the diagonals never do.
uint8_t PackedMedian(uint8_t centre, const uint8_t (&neighbours)[4], uint8_t range) {
  uint8_t values[5] = {centre};
  int count = 1;
  for (uint8_t n : neighbours) {
    if (AbsDiff(n, centre) > range) continue;
    int at = count++;
    for (; at > 0 && values[at - 1] > n; --at) values[at] = values[at - 1];
    values[at] = n;
  }
  if (count % 2) return values[count / 2];
  return static_cast<uint8_t>((values[count / 2 - 1] + values[count / 2]) >> 1);
}

uint8_t PackedBlend(uint8_t cur, uint8_t hist, const PackedThresholds& t) {
  const uint8_t d = AbsDiff(cur, hist);
  if (d <= t.blendLimit1) return static_cast<uint8_t>((48 * cur + 80 * hist) >> 7);
  if (d <= t.blendLimit2) return static_cast<uint8_t>((64 * cur + 64 * hist) >> 7);
  if (d <= t.blendLimit3) return static_cast<uint8_t>((80 * cur + 48 * hist) >> 7);
  return cur;
}

}  // namespace

PackedThresholds PackedThresholds::From(const NoiseKernelParams& params) {
  return {static_cast<uint8_t>(params.medianMinDiff), static_cast<uint8_t>(params.medianRange),
          static_cast<uint8_t>(params.blendLimit1), static_cast<uint8_t>(params.blendLimit2),
          static_cast<uint8_t>(params.blendLimit3)};
}

void SmoothPackedScalar(const PlaneView& plane, uint8_t* history, const PackedThresholds& t, bool startPass) {
  const unsigned width = plane.width;
  const unsigned groupedWidth = (width + 7) & ~7u;
  for (unsigned y = 1; y + 1 < plane.height; ++y) {
    uint8_t* row = plane.Row(y);
    const uint8_t* up = row - plane.pitch;
    const uint8_t* down = row + plane.pitch;
    const uint8_t* hist = history + static_cast<size_t>(y) * plane.pitch;
    for (unsigned x0 = 0; x0 < width; x0 += 8) {
      uint8_t before[8];
      std::memcpy(before, row + x0, 8);
      bool moved = false;
      for (unsigned i = 0; i < 8; ++i) moved |= AbsDiff(before[i], hist[x0 + i]) > t.medianMinDiff;
      if (!moved) continue;
      for (unsigned i = 0; i < 8; ++i) {
        const unsigned x = x0 + i;
        if (x == 0 || x + 1 >= width) continue;
        // The left neighbour of the first pixel is already this pass's output;
        // the right neighbour of the last one belongs to the next, untouched group.
        const uint8_t left = i == 0 ? row[x - 1] : before[i - 1];
        const uint8_t right = i == 7 ? row[x + 1] : before[i + 1];
        row[x] = PackedMedian(before[i], {left, right, up[x], down[x]}, t.medianRange);
      }
    }
  }
  if (startPass) return;
  for (unsigned y = 0; y < plane.height; ++y) {
    uint8_t* row = plane.Row(y);
    uint8_t* hist = history + static_cast<size_t>(y) * plane.pitch;
    for (unsigned x = 0; x < groupedWidth; ++x) row[x] = hist[x] = PackedBlend(row[x], hist[x], t);
  }
}

PackedSmoothFn SelectPackedSmoother(const ProcessorFeatures& features) {
  if (features.avx2) return &SmoothPackedAvx2;
  return features.sse2 ? &SmoothPackedSse2 : &SmoothPackedScalar;
}
