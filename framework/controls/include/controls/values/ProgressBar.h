#pragma once
// "progressbar": a track image with the filled track image over the part
// that the value covers between the minimum and the maximum, from the left
// (horizontal) or from the bottom (vertical). Actors set its value; it fires
// no events.
#include "controls/common/TooltipComponent.h"
#include "interfaces/ControlState.h"

OSTREL_GUID(CLSID_ProgressBar, 0xCA87FD88, 0x6137, 0x4262, 0x8F, 0x2C, 0x6A, 0xC3, 0x5E, 0xAC, 0xCD, 0x94);

class ProgressBar : public AddFaces<TooltipComponent, IValueControl> {
 public:
  ProgressBar();

  // Attribute faults are reported and configuration goes on; an
  // "initialvalue" outside the range is kept as it is.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Disabled: the disabled track alone. Otherwise the filled part and the
  // track after it; an empty range has no filled part.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // IValueControl. SetRange enables the bar exactly when the range is not
  // empty; SetValue clamps into the range.
  HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) override;
  HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) override;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  double STDMETHODCALLTYPE GetValue() override { return value_; }

  // The filled length along the bar's axis for its size: the whole percent
  // of the value, kept within the bar.
  long FilledLength();
  bool IsVertical() const { return orientation_ == kVertical; }

 private:
  enum : long { kHorizontal = 0, kVertical = 1, kFunction = 2 };

  long trackEnabledImage_ = -1;
  long trackDisabledImage_ = -1;
  long trackFilledImage_ = -1;
  double value_ = 0.0;
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  long orientation_ = kHorizontal;
};
