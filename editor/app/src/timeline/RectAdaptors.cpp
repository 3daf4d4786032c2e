/*
 * Converts between rectangles and single numbers. RectFromEdges builds a rect from four edge
 * values and spreads one back over them; RectPart reads or writes one measure of a source rect.
 * Writing left or top moves the rect, while the other measures resize it.
 */
#include "app/RectAdaptors.h"

#include <algorithm>

RECT RectFromEdges::GetValue() const { return RECT{left.GetValue(), top.GetValue(), right.GetValue(), bottom.GetValue()}; }

void RectFromEdges::SetValue(const RECT& rect) {
  left.SetValue(rect.left);
  top.SetValue(rect.top);
  right.SetValue(rect.right);
  bottom.SetValue(rect.bottom);
}

int RectPart::GetValue() const {
  const RECT r = source.GetValue();
  switch (mode_) {
    case kLeft:
      return r.left;
    case kTop:
      return r.top;
    case kRight:
      return r.right;
    case kBottom:
      return r.bottom;
    case kWidth:
      return r.right - r.left;
    case kHeight:
      return r.bottom - r.top;
  }
  return 0;
}

void RectPart::SetValue(const int& value) {
  // Mode 0 leaves the source untouched, and reading it gives 0.
  if (mode_ == 0) return;
  RECT r = source.GetValue();
  switch (mode_) {
    case kLeft:
      // Keeps the width: a rect from 10 to 30 given left 15 becomes 15 to 35.
      OffsetRect(&r, value - r.left, 0);
      break;
    case kTop:
      OffsetRect(&r, 0, value - r.top);
      break;
    case kRight:
      // Stops at the left edge: with left 10, a value of 5 gives right 10, an empty rect but not
      // an inverted one.
      r.right = std::max<LONG>(value, r.left);
      break;
    case kBottom:
      r.bottom = std::max<LONG>(value, r.top);
      break;
    case kWidth:
      if (value >= 0) r.right = r.left + value;
      break;
    case kHeight:
      if (value >= 0) r.bottom = r.top + value;
      break;
    default:
      // A mode this adaptor does not know writes the unit square of ten.
      r = RECT{0, 0, 10, 10};
  }
  source.SetValue(r);
}
