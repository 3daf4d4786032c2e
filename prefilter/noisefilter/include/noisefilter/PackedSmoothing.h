#pragma once
// The packed smoothing path: groups of 8 horizontally adjacent pixels, each
// threshold cut to its low 8 bits, truncating blends. Two implementations give
// the same bytes: a scalar one for processors without SSE2 and vector ones
// for SSE2, AVX2 and AVX-512, chosen when the kernel is made.
#include <cstdint>

#include "noisefilter/FrameView.h"
#include "noisefilter/NoiseKernelParams.h"
#include "noisefilter/ProcessorFeatures.h"

struct PackedThresholds {
  uint8_t medianMinDiff;
  uint8_t medianRange;
  uint8_t blendLimit1;
  uint8_t blendLimit2;
  uint8_t blendLimit3;

  static PackedThresholds From(const NoiseKernelParams& params);
};

// Smooths a plane whose pitch is a multiple of 8 against its history, which
// has the same pitch. The start pass runs the neighbourhood pass alone; the
// normal pass then blends every group and writes the result to the history too.
using PackedSmoothFn = void (*)(const PlaneView& plane, uint8_t* history, const PackedThresholds& thresholds,
                                bool startPass);

void SmoothPackedScalar(const PlaneView& plane, uint8_t* history, const PackedThresholds& thresholds, bool startPass);
void SmoothPackedSse2(const PlaneView& plane, uint8_t* history, const PackedThresholds& thresholds, bool startPass);
void SmoothPackedAvx2(const PlaneView& plane, uint8_t* history, const PackedThresholds& thresholds, bool startPass);
void SmoothPackedAvx512(const PlaneView& plane, uint8_t* history, const PackedThresholds& thresholds, bool startPass);

PackedSmoothFn SelectPackedSmoother(const ProcessorFeatures& features);
