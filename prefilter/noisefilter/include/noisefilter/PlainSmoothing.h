#pragma once
// The plain smoothing path: pixel by pixel in a fixed visiting order, each
// result written at once so later medians read it; rounded blends.
#include <cstdint>

#include "noisefilter/FrameView.h"
#include "noisefilter/NoiseKernelParams.h"

// The start pass replaces every interior pixel by its selective median and
// blends nothing; the normal pass medians moderately moved pixels and blends
// every pixel with its history value. The history is only read.
void SmoothPlain(const PlaneView& plane, const uint8_t* history, const NoiseKernelParams& params, bool startPass);
