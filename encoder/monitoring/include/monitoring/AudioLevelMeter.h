#pragma once
// "AudioLevelMeter": the bar meter of one audio channel. The lit image shows
// the level from the bottom up; a two-pixel slice of it marks the peak,
// which holds for 15 updates and then falls by floor / 83 per update down
// to the floor, where the meter is idle. Filled along the vertical axis.
//
// Attributes: "backgroundImage" (the unlit meter, over the whole meter),
// "overlayImage" (the lit meter), "orientation" ("vertical" or
// "horizontal", the default), and those of the display base: "drawBorders",
// "enabledtooltip", "disabledtooltip".
#include "monitoring/MeterBases.h"

class AudioLevelMeter final : public AudioLevelDisplayBase {
 public:
  enum Orientation : long { kVertical = 0, kHorizontal = 1 };
  // Updates without a new peak before it falls.
  static constexpr float kPeakHold = 15.0f;
  // The peak's fall per update, as a part of the floor.
  static constexpr float kDecayPerFloor = 0.012048192f;

  AudioLevelMeter();

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // Also moves the peak; repaints when the level or the peak changed.
  LONG STDMETHODCALLTYPE OnLevel(float level) override;
  // Level and peak back to silence.
  void STDMETHODCALLTYPE OnReset() override;
  // Idle once the peak is down at the floor.
  LONG STDMETHODCALLTYPE OnIsIdle() override { return peak_ <= Floor() ? 1 : 0; }

  float Peak() const { return peak_; }
  long GetOrientation() const { return orientation_; }

 protected:
  void OnFloorChanged() override { decay_ = Floor() * kDecayPerFloor; }

 private:
  long orientation_ = kHorizontal;
  long background_ = -1;
  long overlay_ = -1;
  float peak_ = kSilentLevel;
  float hold_ = 0.0f;
  float decay_;
};

// The orientation attribute of the meter and the scale: "vertical" or
// "horizontal"; another text is reported as `what` + " : unknown
// orientation - " + the text and leaves *orientation as it was.
void ReadMeterOrientation(ComponentObject& component, IKSOXmlElement* element, const char* what, long* orientation);
