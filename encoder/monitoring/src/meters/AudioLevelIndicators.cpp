/*
 * Draws indicators that show one of two images, lit or unlit, and decides when they light. The
 * clip indicator stays lit until reset, while the murmur indicator follows each level.
 */
#include "monitoring/AudioLevelIndicators.h"

HRESULT AudioLevelIndicatorBase::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = AudioLevelDisplayBase::Configure(element);
  if (FAILED(hr)) return hr;
  background_ = UseImageAttribute(element, "backgroundImage", -1, kRegisterImage);
  overlay_ = UseImageAttribute(element, "overlayImage", -1, kRegisterImage);
  return hr;
}

HRESULT AudioLevelIndicatorBase::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const long image = lit_ ? overlay_ : background_;
  // Without an image for the present state the border is not drawn either.
  if (image == -1) return S_OK;
  const RECT bounds = GetLocalRect();
  const RECT whole = GetImageRect(image);
  surface->DrawImage(image, &whole, &bounds, kDrawImageAlphaStretch);
  DrawBorderIfSet(surface);
  return S_OK;
}

bool AudioLevelIndicatorBase::SetLit(bool lit) {
  if (lit == lit_) return false;
  lit_ = lit;
  Invalidate(0);
  return true;
}

HRESULT AudioLevelClipIndicator::MarkClipped() {
  SetLit(true);
  return S_OK;
}

LONG AudioLevelClipIndicator::OnLevel(float level) {
  AudioLevelIndicatorBase::OnLevel(level);
  if (IsLit() || level != 0.0f) return 0;
  // Counts levels of exactly 0.0, which need not follow one another, since only a reset clears the
  // count. It lights at the one after kUnlitFullScale.
  if (++fullScaleCount_ <= kUnlitFullScale) return 0;
  SetLit(true);
  return 1;
}

void AudioLevelClipIndicator::OnReset() {
  // Calls the base version so that resetting does not run the lighting rule above.
  AudioLevelIndicatorBase::OnLevel(kSilentLevel);
  SetLit(false);
  fullScaleCount_ = 0;
}

LONG AudioLevelMurmurIndicator::OnLevel(float level) {
  AudioLevelIndicatorBase::OnLevel(level);
  return SetLit(level > kSilentLevel) ? 1 : 0;
}

void AudioLevelMurmurIndicator::OnReset() {
  AudioLevelIndicatorBase::OnLevel(kSilentLevel);
  SetLit(false);
}
