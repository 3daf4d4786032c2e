#pragma once
// The linear map between model times (milliseconds) and device pixels of the
// editor view, and the link through which painters and adaptors use it.
//
// Inputs: scale x and y (pixels per unit, 1.0 unless bound), origin x and y
// (the unit shown at pixel 0, 0.0 unless bound). The conversions use the
// values the inputs had at the transform's last update. The double forms do
// not round; the integer forms round each coordinate (ViewNumbers.h).
#include "app/ValueReference.h"

class ViewTransform : public CDataflowElement {
 public:
  CDefaultedReference<double> scaleX{*this, 1.0};
  CDefaultedReference<double> scaleY{*this, 1.0};
  CDefaultedReference<double> originX{*this, 0.0};
  CDefaultedReference<double> originY{*this, 0.0};

  void OnUpdate() override;

  RECT RectToDevice(RECT rect) const;
  RECT RectFromDevice(RECT rect) const;
  POINT PointToDevice(POINT point) const;
  POINT PointFromDevice(POINT point) const;
  // Lengths: no origin.
  SIZE SizeToDevice(SIZE size) const;
  SIZE SizeFromDevice(SIZE size) const;

  double XToDevice(double v) const { return (v - originX_) * scaleX_; }
  double XLengthToDevice(double v) const { return v * scaleX_; }
  double YToDevice(double v) const { return (v - originY_) * scaleY_; }
  double YLengthToDevice(double v) const { return v * scaleY_; }
  double XFromDevice(double p) const { return p / scaleX_ + originX_; }
  double XLengthFromDevice(double p) const { return p / scaleX_; }
  double YFromDevice(double p) const { return p / scaleY_ + originY_; }
  double YLengthFromDevice(double p) const { return p / scaleY_; }

 private:
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  double originX_ = 0.0;
  double originY_ = 0.0;
};

// Forwards to the transform it points at; pointed at nothing, every
// operation gives back its argument.
class TransformLink : public CReferenceBase<ViewTransform> {
 public:
  using CReferenceBase::CReferenceBase;

  RECT RectToDevice(RECT rect) const { return Apply(&ViewTransform::RectToDevice, rect); }
  RECT RectFromDevice(RECT rect) const { return Apply(&ViewTransform::RectFromDevice, rect); }
  POINT PointToDevice(POINT point) const { return Apply(&ViewTransform::PointToDevice, point); }
  POINT PointFromDevice(POINT point) const { return Apply(&ViewTransform::PointFromDevice, point); }
  SIZE SizeToDevice(SIZE size) const { return Apply(&ViewTransform::SizeToDevice, size); }
  SIZE SizeFromDevice(SIZE size) const { return Apply(&ViewTransform::SizeFromDevice, size); }
  double XToDevice(double v) const { return Apply(&ViewTransform::XToDevice, v); }
  double XLengthToDevice(double v) const { return Apply(&ViewTransform::XLengthToDevice, v); }
  double YToDevice(double v) const { return Apply(&ViewTransform::YToDevice, v); }
  double YLengthToDevice(double v) const { return Apply(&ViewTransform::YLengthToDevice, v); }
  double XFromDevice(double p) const { return Apply(&ViewTransform::XFromDevice, p); }
  double XLengthFromDevice(double p) const { return Apply(&ViewTransform::XLengthFromDevice, p); }
  double YFromDevice(double p) const { return Apply(&ViewTransform::YFromDevice, p); }
  double YLengthFromDevice(double p) const { return Apply(&ViewTransform::YLengthFromDevice, p); }

 private:
  template <typename Value>
  Value Apply(Value (ViewTransform::*operation)(Value) const, Value value) const {
    return target_ ? (target_->*operation)(value) : value;
  }
};
