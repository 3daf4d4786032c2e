/*
 * Draws a level meter as a background with the lower part of an overlay image on top, and a
 * separate two-pixel row for the recent peak. OnLevel updates level and peak and asks for a
 * repaint only when one of them changed; Draw turns both into fractions of the height through the
 * current floor.
 */
#include "monitoring/AudioLevelMeter.h"

#include <cstring>
#include <string>

namespace {

// Moves the top of `rect` to where `fraction` of its usable height (all but
// `margin` at the top and the bottom) ends; false when the fraction lies
// beyond that height, which then becomes the top.
bool PlaceTop(RECT& rect, float fraction, long margin) {
  // The fraction is measured from the top, so a larger one leaves less of the overlay visible. A
  // rect 104 high with margin 2 has 100 usable rows; 0.25 gives 25 rows and a top of 27. The new
  // top is counted from 0, so the rect must start there.
  const long height = rect.bottom - rect.top - 2 * margin;
  long rows = static_cast<long>(fraction * static_cast<float>(height));
  if (rows < 0) rows = 0;
  const bool within = rows <= height;
  rect.top = margin + (within ? rows : height);
  return within;
}

// The two-pixel row at `fraction`; false when it lies beyond the height.
bool PlacePeakRow(RECT& rect, float fraction, long margin) {
  if (!PlaceTop(rect, fraction, margin)) return false;
  rect.bottom = rect.top + 2;
  return true;
}

}  // namespace

void ReadMeterOrientation(ComponentObject& component, IKSOXmlElement* element, const char* what, long* orientation) {
  ShortString text;
  // A missing attribute leaves the orientation as it was; so does an unknown word, which is also
  // reported.
  if (!component.GetAttributeReader(element).ReadString("orientation", &text, false)) return;
  if (std::strcmp(text.c_str(), "vertical") == 0) {
    *orientation = AudioLevelMeter::kVertical;
  } else if (std::strcmp(text.c_str(), "horizontal") == 0) {
    *orientation = AudioLevelMeter::kHorizontal;
  } else {
    component.ReportError((std::string(what) + " : unknown orientation - ").c_str(), text.c_str());
  }
}

AudioLevelMeter::AudioLevelMeter() : decay_(kSilentLevel * kDecayPerFloor) { margin_ = 2; }

HRESULT AudioLevelMeter::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = AudioLevelDisplayBase::Configure(element);
  if (FAILED(hr)) return hr;
  background_ = UseImageAttribute(element, "backgroundImage", -1, kRegisterImage);
  overlay_ = UseImageAttribute(element, "overlayImage", -1, kRegisterImage);
  ReadMeterOrientation(*this, element, "audio level meter", &orientation_);
  return hr;
}

LONG AudioLevelMeter::OnLevel(float level) {
  const bool levelChanged = AudioLevelDisplayBase::OnLevel(level) != 0;
  bool peakChanged = false;
  if (level > peak_) {
    peak_ = level;
    hold_ = 0.0f;
  } else {
    // The hold counts calls, not time. A level equal to the peak does not restart it. After more
    // than kPeakHold calls the peak moves by decay_ at each call until it is held at the floor.
    hold_ += 1.0f;
    if (hold_ > kPeakHold && peak_ > Floor()) {
      peak_ += decay_;
      if (peak_ < Floor()) peak_ = Floor();
      peakChanged = true;
    }
  }
  if (!levelChanged && !peakChanged) return 0;
  Invalidate(0);
  return 1;
}

void AudioLevelMeter::OnReset() {
  AudioLevelDisplayBase::OnLevel(kSilentLevel);
  peak_ = kSilentLevel;
  // Taken from the present floor, so a floor changed earlier affects the decay from this reset on.
  decay_ = Floor() * kDecayPerFloor;
  hold_ = 0.0f;
  Invalidate(0);
}

HRESULT AudioLevelMeter::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT bounds = GetLocalRect();
  if (background_ != -1) {
    const RECT whole = GetImageRect(background_);
    surface->DrawImage(background_, &whole, &bounds, kDrawImageAlphaStretch);
  }
  if (overlay_ != -1) {
    const RECT image = GetImageRect(overlay_);
    RECT source = image;
    RECT lit = bounds;
    const float fraction = LevelToFraction(Level(), Floor());
    // Image and bounds may differ in height, so each is cut by the same fraction of its own height
    // and the parts still correspond.
    PlaceTop(source, fraction, margin_);
    PlaceTop(lit, fraction, margin_);
    surface->DrawImage(overlay_, &source, &lit, kDrawImageAlphaStretch);
    if (Level() < peak_) {
      const float peakFraction = LevelToFraction(peak_, Floor());
      RECT peakSource = image;
      RECT peakRow = bounds;
      if (PlacePeakRow(peakSource, peakFraction, margin_) && PlacePeakRow(peakRow, peakFraction, margin_)) {
        surface->DrawImage(overlay_, &peakSource, &peakRow, kDrawImageAlphaStretch);
      }
    }
  }
  DrawBorderIfSet(surface);
  return S_OK;
}
