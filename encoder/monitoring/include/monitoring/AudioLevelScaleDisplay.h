#pragma once
// "AudioLevelScaleDisplay": decibel marks from 0 to -30 beside the meters,
// a tick at both edges and the label centred above it, in the component's
// font. Each floor set appends the six marks placed for that floor; until
// then there are none. Drawn along the vertical axis.
//
// Attributes: "orientation" ("vertical" or "horizontal", the default),
// "drawBorders", "enabledtooltip", "disabledtooltip".
#include <string>
#include <vector>

#include "monitoring/MeterBases.h"

class AudioLevelScaleDisplay final : public AudioLevelDisplayBase {
 public:
  struct Mark {
    float fraction;  // from the top, as LevelToFraction gives it
    std::string label;
  };
  static constexpr COLORREF kTickColour = 0x404040;
  static constexpr COLORREF kTextColour = 0x404040;
  static constexpr long kTickLength = 3;

  AudioLevelScaleDisplay() { margin_ = 2; }

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  const std::vector<Mark>& Marks() const { return marks_; }
  long GetOrientation() const { return orientation_; }

 protected:
  void OnFloorChanged() override;

 private:
  long orientation_ = 1;
  std::vector<Mark> marks_;
};
