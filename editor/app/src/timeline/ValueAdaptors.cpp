/*
 * Converts between bound values: an axis to device pixels, integers to doubles and back, limited
 * values and quotients. Reads are computed from the sources on demand, and writes are turned back
 * into a value for one source.
 */
#include "app/ValueAdaptors.h"

#include <algorithm>
#include <cmath>

#include "app/ViewNumbers.h"

double AxisProjection::GetValue() const {
  switch (axis_) {
    case 0:
      return transform.XToDevice(source.GetValue());
    case 1:
      return transform.YToDevice(source.GetValue());
  }
  return 0.0;
}

void AxisProjection::SetValue(const double& device) {
  switch (axis_) {
    case 0:
      source.SetValue(transform.XFromDevice(device));
      break;
    case 1:
      source.SetValue(transform.YFromDevice(device));
      break;
  }
}

void IntAsDouble::SetValue(const double& value) {
  if (!std::isfinite(value)) return;
  source.SetValue(round_ ? RoundToInt(value) : TruncateToInt(value));
}

int DoubleAsInt::GetValue() const {
  const double value = source.GetValue();
  return round_ ? RoundToInt(value) : TruncateToInt(value);
}

void ClampedValue::SetValue(const int& value) {
  int v = value;
  if (hasMinimum_) v = std::max(v, minimum.GetValue());
  // The maximum is applied last, so it wins if the two limits cross.
  if (hasMaximum_) v = std::min(v, maximum.GetValue());
  target.SetValue(v);
}

double QuotientValue::GetValue() const {
  const double divisor = b.GetValue();
  return divisor == 0.0 ? 0.0 : a.GetValue() / divisor;
}

void QuotientValue::SetValue(const double& value) {
  // Solves value = a / b for b: with a at 60000, writing 4 stores 15000. Zero has no such b and is
  // dropped.
  if (value != 0.0) b.SetValue(a.GetValue() / value);
}
