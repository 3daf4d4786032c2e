#pragma once
// The running meter ("fdPrefilter") of a level-meter prefilter. The stand-in
// measures no audio: each Update moves every channel along a generated
// signal that rises and falls, drops to silence (-1000.0) for a while,
// touches exactly 0.0 dB now and then and clips from time to time. A clip
// stays reported until it is cleared.
#include <mutex>
#include <vector>

#include "foundation/RefObject.h"
#include "jobmodel/LevelMeterFaces.h"

class LevelMeterSignal final : public RefObject<IKestrinLevelMeterPrefilter> {
 public:
  // Updates between the touches of 0.0 dB, and between clips.
  static constexpr unsigned kFullScaleEvery = 23;
  static constexpr unsigned kClipEvery = 71;

  explicit LevelMeterSignal(LONG channels) { SetChannels(channels); }

  // 1 or 2; another count is taken as 2.
  void SetChannels(LONG channels);

  HRESULT STDMETHODCALLTYPE Update() override;
  LONG STDMETHODCALLTYPE GetChannelCount() override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  // -1000.0 for a channel the meter does not have.
  float STDMETHODCALLTYPE GetLevel(LONG channel) override;
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetClip(LONG channel) override;
  HRESULT STDMETHODCALLTYPE ClearClip(LONG channel) override;

 private:
  struct Channel {
    float level = -1000.0f;
    bool clipped = false;
  };
  // The signal of a channel at an update.
  static float LevelAt(unsigned update, LONG channel);

  std::mutex lock_;
  std::vector<Channel> channels_;
  unsigned updates_ = 0;
};
