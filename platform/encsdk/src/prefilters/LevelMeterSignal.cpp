/*
 * Generates meter levels from an update counter. Update moves the counter on, stores a level for
 * each channel and sets clip flags; the getters read what it left. One lock covers the counter and
 * the channels, so a change of the channel count cannot fall in the middle of an Update.
 */
#include "prefilters/LevelMeterSignal.h"

#include <cmath>

namespace {

// Updates of a cycle, and the silent ones at its end.
constexpr unsigned kCycle = 120;
constexpr unsigned kSilentUpdates = 12;

}  // namespace

void LevelMeterSignal::SetChannels(LONG channels) {
  std::lock_guard<std::mutex> hold(lock_);
  // Existing channels keep their level and clip; an added one starts silent and unclipped.
  channels_.resize(channels == 1 ? 1 : 2);
}

float LevelMeterSignal::LevelAt(unsigned update, LONG channel) {
  // The channels run apart, so that stereo shows two different bars.
  const unsigned shifted = update + static_cast<unsigned>(channel) * 7;
  // Silence is tested first and wins: 115 is a multiple of 23, but it lies in the silent span from
  // 108 to 119 and so gives -1000.0, not 0.0.
  if (shifted % kCycle >= kCycle - kSilentUpdates) return -1000.0f;
  if (shifted % kFullScaleEvery == 0) return 0.0f;
  const double swing = std::fabs(std::sin(shifted * 0.21)) * 0.7 + std::fabs(std::sin(shifted * 0.053)) * 0.3;
  // The swing lies between 0 and 1, so the generated level stays between -28 and -2 dB.
  return static_cast<float>(-28.0 + 26.0 * swing);
}

HRESULT LevelMeterSignal::Update() {
  std::lock_guard<std::mutex> hold(lock_);
  ++updates_;
  for (size_t channel = 0; channel < channels_.size(); ++channel) {
    channels_[channel].level = LevelAt(updates_, static_cast<LONG>(channel));
    // Clips ignore the level: channel 0 first clips at update 71, channel 1 at update 60.
    if ((updates_ + channel * 11) % kClipEvery == 0) channels_[channel].clipped = true;
  }
  return S_OK;
}

LONG LevelMeterSignal::GetChannelCount() {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<LONG>(channels_.size());
}

float LevelMeterSignal::GetLevel(LONG channel) {
  std::lock_guard<std::mutex> hold(lock_);
  return channel >= 0 && static_cast<size_t>(channel) < channels_.size() ? channels_[channel].level : -1000.0f;
}

LONG LevelMeterSignal::GetClip(LONG channel) {
  std::lock_guard<std::mutex> hold(lock_);
  return channel >= 0 && static_cast<size_t>(channel) < channels_.size() && channels_[channel].clipped ? 1 : 0;
}

HRESULT LevelMeterSignal::ClearClip(LONG channel) {
  std::lock_guard<std::mutex> hold(lock_);
  if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return E_INVALIDARG;
  channels_[channel].clipped = false;
  return S_OK;
}
