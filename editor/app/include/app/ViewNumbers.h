#pragma once
// How the view's doubles become integers: rounding adds 0.5 and truncates
// toward zero. A double that is not finite (a scale made from a zero width
// or length) is never converted and gives 0; the others saturate at the
// 32-bit range, since times far from the view, scaled, can pass it.
#include <climits>
#include <cmath>

inline int TruncateToInt(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

inline int RoundToInt(double value) { return TruncateToInt(value + 0.5); }
