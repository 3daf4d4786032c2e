#pragma once
// The native controls that show a value within a range (progress bar, scroll
// bar, trackbar, up-down): actors see a range of doubles through
// IValueControl, which each member maps onto its window's fixed integer
// range and back.
#include "controls/native/NativeControl.h"
#include "interfaces/ControlState.h"

class NativeRangeControl : public AddFaces<NativeControl, IValueControl> {
 public:
  // Creates the window, reads "minvalue", "maxvalue", "initialvalue" (a
  // missing one keeps the current setting) and the member's own attributes,
  // the tooltips and the common native attributes, then sets the range and
  // the value.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IValueControl. Outside configuration SetRange enables the control
  // exactly when the range is not empty; a value outside a new range
  // becomes its minimum.
  HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) override;
  HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) override;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  double STDMETHODCALLTYPE GetValue() override { return value_; }

  // (value - minimum) / span of the value clamped into the range; 0 for an
  // empty span.
  double Fraction(double value) const;
  // The value at a fraction of the span.
  double ValueAt(double fraction) const { return minimum_ + fraction * Span(); }
  double Clamp(double value) const;

 protected:
  NativeRangeControl() = default;
  ~NativeRangeControl() override = default;

  // The window's class and style as the element asks for them (orientation
  // words are read here); E_FAIL stops configuration.
  virtual HRESULT ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) = 0;
  // Sets the window's fixed range up once it exists.
  virtual void SetUpWindow() = 0;
  // The member's own attributes after the value attributes.
  virtual void ReadOwnAttributes(IKSOXmlElement* element) {}
  // A number attribute over *value; an unreadable one is reported.
  void ReadDouble(IKSOXmlElement* element, const char* name, double* value);
  // Moves the window to the stored value.
  virtual void ShowValue() = 0;
  // Told after SetValue stored a changed value outside configuration.
  virtual void OnValueChanged() {}
  // What the maximum of the mapping lies above the range's maximum.
  virtual double MaximumMargin() const { return 0.0; }

  // The span the window's range maps, the margin included.
  double Span() const { return maximum_ + MaximumMargin() - minimum_; }
  bool IsConfiguring() const { return configuring_; }
  // Reports "<words><value>" for an orientation word outside the member's.
  bool ReadVertical(IKSOXmlElement* element, const char* words);

 private:
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  double value_ = 0.0;
  bool configuring_ = false;
};
