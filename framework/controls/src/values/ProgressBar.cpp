/*
 * Shows a value within a range as a partly filled track. Configure loads the images and the range,
 * SetRange and SetValue adjust the numbers and ask for a redraw, and Draw splits the track at the
 * length FilledLength works out. A disabled bar is drawn with a single image and shows no value.
 */
#include "controls/values/ProgressBar.h"

#include <algorithm>

#include "controls/common/ImagePieces.h"
#include "controls/values/RangeAttributes.h"

ProgressBar::ProgressBar() {
  SetPrimaryImageAttribute("trackenabledimg", kRegisterImage, true);
}

HRESULT ProgressBar::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadEnabledTooltips(element);
  const HRESULT hr = TooltipComponent::Configure(element);
  if (FAILED(hr)) return hr;

  trackEnabledImage_ = GetPrimaryImage();
  trackDisabledImage_ = UseImageAttribute(element, "trackdisabledimg", trackEnabledImage_, kRegisterImage);
  trackFilledImage_ = UseImageAttribute(element, "trackfilledimg", trackEnabledImage_, kRegisterImage);
  const ValueRange range = ReadValueRange(*this, element, "progressbar", ValueRange{});
  minimum_ = range.minimum;
  maximum_ = range.maximum;
  value_ = range.value;
  orientation_ = static_cast<long>(ReadOrientation(*this, element, "progressbar", Orientation::kHorizontal));
  return hr;
}

HRESULT ProgressBar::SetRange(double minimum, double maximum) {
  if (maximum < minimum) return E_INVALIDARG;
  // Done before the check for an unchanged range, so that even a repeated call sets the enabling
  // anew. Equal ends disable the bar.
  SetEnabled(minimum != maximum);
  if (minimum == minimum_ && maximum == maximum_) return S_OK;
  minimum_ = minimum;
  maximum_ = maximum;
  // A value outside the new range is brought into it.
  value_ = std::max(std::min(value_, maximum_), minimum_);
  Invalidate(0);
  return S_OK;
}

HRESULT ProgressBar::GetRange(double* minimum, double* maximum) {
  if (!minimum || !maximum) return E_INVALIDARG;
  *minimum = minimum_;
  *maximum = maximum_;
  return S_OK;
}

HRESULT ProgressBar::SetValue(double value) {
  value = std::max(std::min(value, maximum_), minimum_);
  if (value == value_) return S_OK;
  value_ = value;
  Invalidate(0);
  return S_OK;
}

long ProgressBar::FilledLength() {
  if (maximum_ <= minimum_) return 0;
  // Cut to a whole percent before it is scaled: value 1 in the range 0 to 3 gives 33, and a length
  // of 200 then fills 66. The clamp matters because Configure stores an initial value outside the
  // range as it was read.
  const long percent = std::clamp(static_cast<long>((value_ - minimum_) * 100.0 / (maximum_ - minimum_)), 0L, 100L);
  SIZE size{};
  GetSize(&size);
  return (orientation_ == kVertical ? size.cy : size.cx) * percent / 100;
}

HRESULT ProgressBar::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT whole = GetLocalRect();
  if (!IsEffectivelyEnabled()) {
    DrawImagePiece(*this, surface, trackDisabledImage_, whole, whole);
    return S_OK;
  }
  const long filled = FilledLength();
  RECT fill = whole;
  RECT rest = whole;
  if (orientation_ == kVertical) {
    // A vertical bar fills from the bottom up; both pieces share this edge, so they cover the
    // track without a gap.
    fill.top = rest.bottom = whole.bottom - filled;
  } else {
    fill.right = rest.left = whole.left + filled;
  }
  DrawImagePiece(*this, surface, trackFilledImage_, whole, fill);
  DrawImagePiece(*this, surface, trackEnabledImage_, whole, rest);
  return S_OK;
}
