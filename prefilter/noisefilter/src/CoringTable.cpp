#include "noisefilter/CoringTable.h"

namespace {

constexpr int CoredChange(int d) {
  constexpr int kSmall[12] = {0, 1, 1, 1, 1, 1, 2, 3, 4, 6, 8, 10};
  if (d < 0) return -CoredChange(-d);
  return d < 12 ? kSmall[d] : d;
}

// Large changes do not fit a signed byte; stored wrapped, they still add up
// to the current value in 8-bit arithmetic.
constexpr std::array<int8_t, 511> MakeCoringTable() {
  std::array<int8_t, 511> table{};
  for (int d = -255; d <= 255; ++d) table[d + 255] = static_cast<int8_t>(static_cast<uint8_t>(CoredChange(d)));
  return table;
}

}  // namespace

constinit const std::array<int8_t, 511> CoringTable = MakeCoringTable();
