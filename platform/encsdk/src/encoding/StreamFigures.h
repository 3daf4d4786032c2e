#pragma once
// The figures a stream reports while its job encodes: once a step they move
// around the stream's settings (bit rate, frame rate, quality) in a fixed
// pattern, so that a watcher sees them change every second; the run keeps
// their averages, the lowest frame rate and quality with the encoding time at
// which they occurred, and the preroll. Steps come from the run's thread,
// reads from any other.
#include <mutex>

#include "core/com/Guid.h"
#include "jobmodel/StreamStatisticsFace.h"

// What a stream is set to encode.
struct StreamTargets {
  bool video = false;
  ULONG bitrate = 0;     // bits per second
  double fps = 0;        // video
  LONG quality = 0;      // video
  bool hasPreroll = false;
  double preroll = 0;
};

class StreamFigures {
 public:
  // A new run: the figures start over.
  void Begin(const StreamTargets& targets);
  // One step of the run, `elapsedMs` into it.
  void Advance(ULONG elapsedMs);
  // E_FAIL before the first step of any run.
  HRESULT FillCurrent(ITypedPropertyBag* bag);
  HRESULT FillLifetime(ITypedPropertyBag* bag);

 private:
  std::mutex lock_;
  StreamTargets targets_;
  ULONG steps_ = 0;
  ULONG bitrate_ = 0;
  double fps_ = 0;
  LONG quality_ = 0;
  double bitrateSum_ = 0;
  double fpsSum_ = 0;
  double qualitySum_ = 0;
  double minimumFps_ = 0;
  ULONG minimumFpsTime_ = 0;
  LONG minimumQuality_ = 0;
  ULONG minimumQualityTime_ = 0;
};

// How a run reaches the figures of its streams (never leaves the SDK).
struct IStreamRun : IUnknown {
  // 3: the stream's own settings complete what the audience gives.
  virtual HRESULT STDMETHODCALLTYPE BeginRun(ULONG bitrate) = 0;
  virtual HRESULT STDMETHODCALLTYPE AdvanceRun(ULONG elapsedMs) = 0;  // 4
};
OSTREL_GUID(IID_IStreamRun, 0x6A1C53E0, 0x2F4B, 0x4D17, 0x8E, 0x95, 0x41, 0x0C, 0x7D, 0x26, 0xB3, 0x58);
OSTREL_INTERFACE_ID(IStreamRun, IID_IStreamRun);
