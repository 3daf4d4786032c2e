#pragma once
// Adaptors between rectangles, points and their coordinates: the view's
// geometry read and written through the transform.
#include "app/ViewTransform.h"
#include "app/ViewValues.h"

// A rectangle made of four integers; a write sets them in the order left,
// top, right, bottom.
class RectFromEdges : public CRectVariable {
 public:
  CIntegerReference left{*this};
  CIntegerReference top{*this};
  CIntegerReference right{*this};
  CIntegerReference bottom{*this};

  RECT GetValue() const override;
  void SetValue(const RECT& rect) override;
};

// One measure of a rectangle. A write moves the rectangle to a new left or
// top, or sets its right or bottom edge (never before left or top), or its
// width or height (only when not negative).
class RectPart : public CIntegerVariable {
 public:
  enum Mode { kLeft = 1, kTop = 2, kRight = 3, kBottom = 4, kWidth = 5, kHeight = 6 };
  CRectReference source{*this};

  explicit RectPart(int mode) : mode_(mode) {}
  int GetValue() const override;
  void SetValue(const int& value) override;

 private:
  int mode_;
};

// A rectangle of model units seen on the device.
class RectProjection : public CRectVariable {
 public:
  CRectReference source{*this};
  TransformLink transform{*this};

  RECT GetValue() const override { return transform.RectToDevice(source.GetValue()); }
  void SetValue(const RECT& rect) override { source.SetValue(transform.RectFromDevice(rect)); }
};

// A point of model units seen on the device.
class PointProjection : public CPointVariable {
 public:
  CPointReference source{*this};
  TransformLink transform{*this};

  POINT GetValue() const override { return transform.PointToDevice(source.GetValue()); }
  void SetValue(const POINT& point) override { source.SetValue(transform.PointFromDevice(point)); }
};

// A point made of two integers; a write sets x, then y.
class PointFromCoordinates : public CPointVariable {
 public:
  CIntegerReference x{*this};
  CIntegerReference y{*this};

  POINT GetValue() const override { return POINT{x.GetValue(), y.GetValue()}; }
  void SetValue(const POINT& point) override {
    x.SetValue(point.x);
    y.SetValue(point.y);
  }
};

// The source while the gate is open, else the empty rectangle; writes pass
// only while it is open.
class GatedRect : public CRectVariable {
 public:
  CBooleanReference gate{*this};
  CRectReference source{*this};

  RECT GetValue() const override { return gate.GetValue() ? source.GetValue() : RECT{}; }
  void SetValue(const RECT& rect) override {
    if (gate.GetValue()) source.SetValue(rect);
  }
};
