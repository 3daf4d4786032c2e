#pragma once
// A container's own override of the limits it computes from its children:
// each of minimum and maximum counts only when its flag is set.
#include <windows.h>

struct SizeLimits {
  // Overwrites `min` and/or `max` with the override where it is set.
  void Apply(SIZE* min, SIZE* max) const {
    if (hasMin) *min = minSize;
    if (hasMax) *max = maxSize;
  }

  bool hasMin = false;
  bool hasMax = false;
  SIZE minSize{1, 1};
  SIZE maxSize{0xFFFF, 0xFFFF};
};
