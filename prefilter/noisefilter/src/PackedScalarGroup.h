#pragma once
// One group of the packed smoothing pass, byte by byte: the scalar path runs
// every group through it, the vector paths the groups of a row past their
// last whole vector.
#include <cstdint>
#include <cstring>

#include "noisefilter/PackedSmoothing.h"

namespace packed {

inline uint8_t AbsDiff(uint8_t a, uint8_t b) { return a > b ? a - b : b - a; }

// Neighbours at exactly the range still count; the diagonals never do.
inline uint8_t Median(uint8_t centre, const uint8_t (&neighbours)[4], uint8_t range) {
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

// Smooths the group at x0 of `row` in place; `up` is the row above as this
// pass left it, `down` the row below as it came.
inline void SmoothGroup(uint8_t* row, const uint8_t* up, const uint8_t* down, const uint8_t* hist, unsigned x0,
                        unsigned width, const PackedThresholds& t) {
  uint8_t before[8];
  std::memcpy(before, row + x0, 8);
  bool moved = false;
  for (unsigned i = 0; i < 8; ++i) moved |= AbsDiff(before[i], hist[x0 + i]) > t.medianMinDiff;
  if (!moved) return;
  for (unsigned i = 0; i < 8; ++i) {
    const unsigned x = x0 + i;
    if (x == 0 || x + 1 >= width) continue;
    // The left neighbour of the first pixel is already this pass's output;
    // the right neighbour of the last one belongs to the next, untouched group.
    const uint8_t left = i == 0 ? row[x - 1] : before[i - 1];
    const uint8_t right = i == 7 ? row[x + 1] : before[i + 1];
    row[x] = Median(before[i], {left, right, up[x], down[x]}, t.medianRange);
  }
}

}  // namespace packed
