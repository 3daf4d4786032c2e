#include "foundation/EncodingSettings.h"

namespace {

ULONG ScaleRound4(ULONG value, double ratio) {
  const double scaled = value * ratio;
  // Near the top of the unsigned range the rounding would wrap to 0, and
  // beyond it the conversion is undefined: such sizes keep the largest
  // multiple of 4.
  if (scaled >= 4294967292.0) return 0xFFFFFFFCUL;
  return RoundToMultipleOf4(static_cast<ULONG>(scaled));
}

}  // namespace

ULONG RoundToMultipleOf4(ULONG value) { return (value + 2) & ~3UL; }
ULONG TruncateToMultipleOf4(ULONG value) { return value & ~3UL; }

ULONG ScaleByRatioRound4(ULONG value, ULONG a, ULONG b) {
  if (value == 0 || a == 0 || b == 0) return 0;
  return ScaleRound4(value, static_cast<double>(b) / a);
}

ULONG ScaleByInverseRatioRound4(ULONG value, ULONG a, ULONG b) {
  if (value == 0 || a == 0 || b == 0) return 0;
  return ScaleRound4(value, static_cast<double>(a) / b);
}
