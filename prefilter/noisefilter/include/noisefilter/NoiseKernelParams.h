#pragma once
// The tuning record of the noise-reduction kernel: which planes it touches and
// the thresholds of its selective median and temporal blend.
#include <cstdint>

struct NoiseKernelParams {
  uint32_t filterLuma;
  uint32_t filterCb;
  uint32_t filterCr;
  uint32_t fourNeighbourMedian;  // 1: direct neighbours only; 0: the diagonals too
  uint32_t medianRange;
  uint32_t medianMinDiff;
  uint32_t medianMaxDiff;
  uint32_t blendLimit1;
  uint32_t blendLimit2;
  uint32_t blendLimit3;
};
static_assert(sizeof(NoiseKernelParams) == 40, "ten 32-bit fields, as callers fill them");
