#pragma once
// Two-way adaptors between the view's values: reading computes a value from
// the sources, writing solves the relation for one source and writes it.
// Sources are inputs pointed by the wiring.
#include "app/ViewTransform.h"
#include "app/ViewValues.h"

// The source time on the device along one axis (0 x, 1 y; any other reads
// 0.0 and drops writes).
class AxisProjection : public CDoubleVariable {
 public:
  CDoubleReference source{*this};
  TransformLink transform{*this};

  explicit AxisProjection(int axis = 0) : axis_(axis) {}
  double GetValue() const override;
  void SetValue(const double& device) override;

 private:
  int axis_;
};

// An integer read as a double; a write is rounded (or truncated) back. A
// double that is not finite is not written.
class IntAsDouble : public CDoubleVariable {
 public:
  CIntegerReference source{*this};

  explicit IntAsDouble(bool round = true) : round_(round) {}
  double GetValue() const override { return source.GetValue(); }
  void SetValue(const double& value) override;

 private:
  bool round_;
};

// A double read rounded (or truncated) as an integer; a write stores it whole.
class DoubleAsInt : public CIntegerVariable {
 public:
  CDoubleReference source{*this};

  explicit DoubleAsInt(bool round = true) : round_(round) {}
  int GetValue() const override;
  void SetValue(const int& value) override { source.SetValue(value); }

 private:
  bool round_;
};

// Writes reach the target raised to the minimum and then lowered to the
// maximum (each when switched on), so a minimum above the maximum ends at
// the maximum.
class ClampedValue : public CIntegerVariable {
 public:
  CIntegerReference target{*this};
  CIntegerReference minimum{*this};
  CIntegerReference maximum{*this};

  ClampedValue(bool hasMinimum, bool hasMaximum) : hasMinimum_(hasMinimum), hasMaximum_(hasMaximum) {}
  int GetValue() const override { return target.GetValue(); }
  void SetValue(const int& value) override;

 private:
  bool hasMinimum_;
  bool hasMaximum_;
};

// a / b; a write of v sets b to a / v. Nothing divides by zero: b = 0 reads
// 0 and a write of 0 changes nothing.
class QuotientValue : public CDoubleVariable {
 public:
  CDoubleReference a{*this};
  CDoubleReference b{*this};

  double GetValue() const override;
  void SetValue(const double& value) override;
};

// a - b; a write of v sets b to a - v.
class DifferenceValue : public CDoubleVariable {
 public:
  CDoubleReference a{*this};
  CDoubleReference b{*this};

  double GetValue() const override { return a.GetValue() - b.GetValue(); }
  void SetValue(const double& value) override { b.SetValue(a.GetValue() - value); }
};
