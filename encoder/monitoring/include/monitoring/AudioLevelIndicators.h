#pragma once
// The lamps beside a level meter, drawn from an unlit and a lit image (the
// image of the current state over the whole lamp; nothing at all, border
// included, when that image is not set).
//
// "AudioLevelClipIndicator": lights from the third update at exactly 0 dB
// since it was last reset, or at once when marked clipped; only Reset puts
// it out. "AudioLevelMurmurIndicator": lit while the level is above
// silence (-1000.0).
//
// Attributes: "backgroundImage" (unlit), "overlayImage" (lit), and those of
// the display base: "drawBorders", "enabledtooltip", "disabledtooltip".
#include "monitoring/MeterBases.h"

class AudioLevelIndicatorBase : public AudioLevelDisplayBase {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  bool IsLit() const { return lit_; }

 protected:
  AudioLevelIndicatorBase() = default;
  // Repaints on a change; true when the state changed.
  bool SetLit(bool lit);

 private:
  long background_ = -1;
  long overlay_ = -1;
  bool lit_ = false;
};

class AudioLevelClipIndicator final : public AudioLevelIndicatorBase {
 public:
  // Updates at exactly 0 dB that do not light the lamp yet.
  static constexpr ULONG kUnlitFullScale = 2;

  HRESULT STDMETHODCALLTYPE MarkClipped() override;
  LONG STDMETHODCALLTYPE OnLevel(float level) override;
  void STDMETHODCALLTYPE OnReset() override;

 private:
  ULONG fullScaleCount_ = 0;
};

class AudioLevelMurmurIndicator final : public AudioLevelIndicatorBase {
 public:
  LONG STDMETHODCALLTYPE OnLevel(float level) override;
  void STDMETHODCALLTYPE OnReset() override;
};
