/*
 * Draws a level scale: a short tick at both edges and a number label for each mark. Configure runs
 * the base's setup first and reads the orientation only if that worked. A change of floor turns
 * the fixed mark levels into fractions of the scale, and Draw turns those stored fractions into
 * pixel rows inside the margins.
 */
#include "monitoring/AudioLevelScaleDisplay.h"

#include "core/text/TextFormatFlags.h"
#include "core/text/TextFunctions.h"
#include "monitoring/AudioLevelMeter.h"

namespace {

// The text flag that draws in the surface's text colour.
constexpr ULONG kOwnColour = 0x100;

const struct {
  float level;
  const char* label;
} kScaleMarks[] = {{0.0f, "0"}, {-6.0f, "-6"}, {-12.0f, "-12"}, {-18.0f, "-18"}, {-24.0f, "-24"}, {-30.0f, "-30"}};

}  // namespace

HRESULT AudioLevelScaleDisplay::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = AudioLevelDisplayBase::Configure(element);
  if (FAILED(hr)) return hr;
  ReadMeterOrientation(*this, element, "audio level scale display", &orientation_);
  return hr;
}

void AudioLevelScaleDisplay::OnFloorChanged() {
  for (const auto& mark : kScaleMarks) marks_.push_back({LevelToFraction(mark.level, Floor()), mark.label});
}

HRESULT AudioLevelScaleDisplay::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT bounds = GetLocalRect();
  surface->SetFont(FontFace().c_str(), FontStyle(), FontSize());
  surface->SetTextColour(kTextColour);
  const long usable = bounds.bottom - bounds.top - 2 * margin_;
  for (const Mark& mark : marks_) {
    // The fraction counts from the top margin downwards. With a top of 0, a height of 120 and a
    // margin of 10, usable is 100, so a fraction of 0.5 gives row 60.
    const long y = bounds.top + margin_ + static_cast<long>(static_cast<float>(usable) * mark.fraction);
    const RECT leftTick{bounds.left, y, bounds.left + kTickLength, y + 1};
    const RECT rightTick{bounds.right - kTickLength, y, bounds.right, y + 1};
    surface->FillRectangle(&leftTick, kTickColour);
    surface->FillRectangle(&rightTick, kTickColour);
    InterfacePtr<ITextObject> label;
    // A label that cannot be made costs only its text: its ticks are already drawn, and the loop
    // goes on to the next mark.
    if (FAILED(CreateTextFromString(mark.label.c_str(), label.Receive()))) continue;
    const RECT box{bounds.left - 1, y - 5, bounds.right, y - 5 + FontSize()};
    surface->DrawTextInRect(label.Get(), &box, kTextCenter | kTextBottom | kOwnColour);
  }
  return S_OK;
}
