#pragma once
// The log message grid's fixed metrics: a 20-pixel header over 20-pixel rows.

// Whole rows that fit under the header of a grid `height` pixels high;
// below 0 when even the header does not fit.
inline long LogGridRowsInView(long height) {
  constexpr long kHeaderHeight = 20;
  constexpr long kRowHeight = 20;
  return (height - kHeaderHeight) / kRowHeight;
}
