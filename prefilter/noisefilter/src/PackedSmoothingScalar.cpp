/*
 * Smooths a plane byte by byte, and also picks the smoother that suits the processor and narrows
 * the kernel parameters to byte thresholds. The median pass finishes all inner rows before any
 * blending with the history starts, because each row's median reads the rows above and below it. A
 * start pass ends after the medians and leaves the history untouched.
 */
#include "PackedScalarGroup.h"

namespace {

using packed::AbsDiff;

uint8_t PackedBlend(uint8_t cur, uint8_t hist, const PackedThresholds& t) {
  const uint8_t d = AbsDiff(cur, hist);
  // The weights add up to 128, so the shift gives a mean rounded down: 100 against a history of
  // 104 becomes 13120 >> 7, which is 102.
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
    const uint8_t* hist = history + static_cast<size_t>(y) * plane.pitch;
    for (unsigned x0 = 0; x0 < width; x0 += 8) {
      packed::SmoothGroup(row, row - plane.pitch, row + plane.pitch, hist, x0, width, t);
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
  if (features.avx512) return &SmoothPackedAvx512;
  if (features.avx2) return &SmoothPackedAvx2;
  return features.sse2 ? &SmoothPackedSse2 : &SmoothPackedScalar;
}
