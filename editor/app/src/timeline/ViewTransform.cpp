/*
 * Converts rectangles, points and sizes between the view's own coordinates and device pixels. Each
 * conversion applies a per-axis function to one coordinate at a time and rounds the result to an
 * integer through Rounded. Sizes use the length functions rather than the position functions.
 */
#include "app/ViewTransform.h"

#include "app/ViewNumbers.h"

namespace {
// Takes the conversion as a member pointer, so that all the conversions below share the same
// rounding.
int Rounded(double (ViewTransform::*operation)(double) const, const ViewTransform& transform, LONG v) {
  return RoundToInt((transform.*operation)(v));
}
}  // namespace

// Scale and origin are copied together here, so the copies follow the inputs at an update, not at
// the moment an input is set.
void ViewTransform::OnUpdate() {
  scaleX_ = scaleX.GetValue();
  scaleY_ = scaleY.GetValue();
  originX_ = originX.GetValue();
  originY_ = originY.GetValue();
}

// Each edge is rounded alone, so the width can differ by a pixel from SizeToDevice for the same
// length.
RECT ViewTransform::RectToDevice(RECT r) const {
  return RECT{Rounded(&ViewTransform::XToDevice, *this, r.left), Rounded(&ViewTransform::YToDevice, *this, r.top),
              Rounded(&ViewTransform::XToDevice, *this, r.right), Rounded(&ViewTransform::YToDevice, *this, r.bottom)};
}

RECT ViewTransform::RectFromDevice(RECT r) const {
  return RECT{Rounded(&ViewTransform::XFromDevice, *this, r.left), Rounded(&ViewTransform::YFromDevice, *this, r.top),
              Rounded(&ViewTransform::XFromDevice, *this, r.right),
              Rounded(&ViewTransform::YFromDevice, *this, r.bottom)};
}

POINT ViewTransform::PointToDevice(POINT p) const {
  return POINT{Rounded(&ViewTransform::XToDevice, *this, p.x), Rounded(&ViewTransform::YToDevice, *this, p.y)};
}

POINT ViewTransform::PointFromDevice(POINT p) const {
  return POINT{Rounded(&ViewTransform::XFromDevice, *this, p.x), Rounded(&ViewTransform::YFromDevice, *this, p.y)};
}

SIZE ViewTransform::SizeToDevice(SIZE s) const {
  return SIZE{Rounded(&ViewTransform::XLengthToDevice, *this, s.cx),
              Rounded(&ViewTransform::YLengthToDevice, *this, s.cy)};
}

SIZE ViewTransform::SizeFromDevice(SIZE s) const {
  return SIZE{Rounded(&ViewTransform::XLengthFromDevice, *this, s.cx),
              Rounded(&ViewTransform::YLengthFromDevice, *this, s.cy)};
}
