#pragma once
// Temporal coring: how far a luma pixel may move from its history value, by
// the change d = current - history (-255 ... 255, at index d + 255). Small
// changes shrink, changes of 12 or more pass whole.
#include <array>
#include <cstdint>

extern const std::array<int8_t, 511> CoringTable;

// hist + CoringTable[cur - hist], in 8-bit arithmetic.
inline uint8_t CorePixel(uint8_t cur, uint8_t hist) {
  return static_cast<uint8_t>(hist + static_cast<uint8_t>(CoringTable[cur - hist + 255]));
}
