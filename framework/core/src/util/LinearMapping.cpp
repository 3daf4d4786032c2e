/*
 * Maps a value linearly between two ranges, clamping it to the source range first.
 */
#include "core/util/LinearMapping.h"

#include <algorithm>

double LinearMapping::Map(double x) const {
  if (from1_ == from2_) return to1_;
  // The source range may run downwards: from 10..0 to 0..100, 4 maps to 60.
  x = std::clamp(x, std::min(from1_, from2_), std::max(from1_, from2_));
  return to1_ + (x - from1_) / (from2_ - from1_) * (to2_ - to1_);
}
