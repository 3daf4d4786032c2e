/*
 * Keeps a value between a minimum and a maximum and has the derived class show it. Configure asks
 * that class for the window class and style, sets the window up, then applies the range and start
 * value. Value changes end in SetValue, which clamps, calls ShowValue and reports a real change
 * through OnValueChanged. While configuring_ is set, no change is reported.
 */
#include "controls/native/NativeRangeControl.h"

#include <algorithm>

#include "core/attributes/AttributeValues.h"

HRESULT NativeRangeControl::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const char* className = nullptr;
  DWORD style = 0;
  HRESULT hr = ChooseWindow(element, &className, &style);
  if (FAILED(hr)) return hr;
  hr = CreateControlWindow(0, className, style);
  if (FAILED(hr)) return hr;
  configuring_ = true;
  SetUpWindow();

  double minimum = minimum_;
  double maximum = maximum_;
  double initial = value_;
  ReadDouble(element, "minvalue", &minimum);
  ReadDouble(element, "maxvalue", &maximum);
  ReadDouble(element, "initialvalue", &initial);

  ReadOwnAttributes(element);
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  hr = NativeControl::Configure(element);
  // A refused range leaves the old one in place, so the start value below is checked against
  // minimum_ and maximum_, not the attributes.
  if (FAILED(SetRange(minimum, maximum))) ReportInvalidValue(element, "maxvalue");
  // A start outside the range would be moved silently to its end.
  if (initial < minimum_ || initial > maximum_) {
    ReportInvalidValue(element, "initialvalue");
    initial = value_;
  }
  SetValue(initial);
  configuring_ = false;
  return hr;
}

void NativeRangeControl::ReadDouble(IKSOXmlElement* element, const char* name, double* value) {
  if (ReadDoubleAttribute(element, name, value) == kUnreadableValue) ReportInvalidValue(element, name);
}

bool NativeRangeControl::ReadVertical(IKSOXmlElement* element, const char* words) {
  ShortString orientation;
  if (FAILED(GetAttributeString(element, "orientation", orientation))) return false;
  if (SameWord(orientation.c_str(), "vertical")) return true;
  if (!SameWord(orientation.c_str(), "horizontal")) ReportError(words, orientation.c_str());
  return false;
}

HRESULT NativeRangeControl::SetRange(double minimum, double maximum) {
  if (maximum < minimum) return E_INVALIDARG;
  if (!configuring_) SetEnabled(maximum != minimum);
  if (minimum == minimum_ && maximum == maximum_) return S_OK;
  minimum_ = minimum;
  maximum_ = maximum;
  // A value left outside goes to the minimum, not the nearer end: 50 in a new range of 0 to 20
  // becomes 0. SetValue then finds no difference and does not call OnValueChanged.
  if (value_ < minimum || value_ > maximum) value_ = minimum;
  return SetValue(value_);
}

HRESULT NativeRangeControl::GetRange(double* minimum, double* maximum) {
  if (!minimum || !maximum) return E_INVALIDARG;
  *minimum = minimum_;
  *maximum = maximum_;
  return S_OK;
}

double NativeRangeControl::Clamp(double value) const {
  return std::clamp(value, minimum_, maximum_);
}

double NativeRangeControl::Fraction(double value) const {
  const double span = Span();
  // In a range of 10 to 30, 15 gives 5 / 20 = 0.25; an empty range gives 0 instead of dividing by
  // zero.
  return span > 0.0 ? (Clamp(value) - minimum_) / span : 0.0;
}

HRESULT NativeRangeControl::SetValue(double value) {
  const double previous = value_;
  value_ = Clamp(value);
  // Runs even for an unchanged value, because the window's own position may have moved away from
  // it.
  ShowValue();
  if (!configuring_ && value_ != previous) OnValueChanged();
  return S_OK;
}
