#pragma once
// What a stream of the encoder SDK tells of an encoding run: the figures of
// the last second ("current") and those over the whole run ("lifetime"),
// written into a bag under the keys below. Lifetime figures stay readable
// after the run; before any run both calls fail and write nothing.
#include "jobmodel/TypedPropertyBag.h"

// Keys of the figures, and their kinds.
inline constexpr char kStatBitrate[] = "bitrate";                            // UInt32, bits per second
inline constexpr char kStatFps[] = "fps";                                    // double
inline constexpr char kStatMinimumFps[] = "minimumfps";                      // double, lifetime
inline constexpr char kStatMinimumFpsTime[] = "minimumfpstime";              // UInt32, ms of encoding
inline constexpr char kStatQuality[] = "videoFrameQuality";                  // Int32
inline constexpr char kStatMinimumQuality[] = "minimumvideoFrameQuality";    // Int32, lifetime
inline constexpr char kStatMinimumQualityTime[] = "minimumvideoFrameQualitytime";  // UInt32, ms
inline constexpr char kStatPreroll[] = "preroll";                            // double

struct IKestrinStreamStatistics : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE FillCurrent(ITypedPropertyBag* bag) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE FillLifetime(ITypedPropertyBag* bag) = 0;  // 4
};

OSTREL_GUID(IID_IKestrinStreamStatistics, 0xDCF75EA0, 0x63CA, 0x11D6, 0x94, 0x15, 0x00, 0x02, 0xB3, 0x10, 0x90, 0xEC);
OSTREL_INTERFACE_ID(IKestrinStreamStatistics, IID_IKestrinStreamStatistics);
