#pragma once
// The settings a job's prefilters hold: the video prefilters' order in the
// chain, their values read back with the defaults of a record that lacks
// a key, and the audio group (level meters around the limiter) rebuilt
// around an encode.
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFactoryFace.h"

inline constexpr char kCroppingName[] = "qm-prefilter-inputcropping";
inline constexpr char kDeinterlaceName[] = "qm-prefilter-deinterlace";
inline constexpr char kNoiseReductionName[] = "qm-prefilter-videonoisereduction";
inline constexpr char kBlackLevelName[] = "qm-prefilter-blacklevel";
inline constexpr char kAudioGainName[] = "qm-prefilter-audiogain";
inline constexpr char kLevelMeterName[] = "qm-prefilter-levelmeter";

// The crop as callers hold it; stored as left, top, width and height.
struct CropRectangle {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

struct DeinterlaceSettings {
  LONG enabled = 0;
  LONG manual = 0;
  LONG deinterlace = 0;
  LONG inverseTelecine = 0;
};

// Moves the entry at `index` before the first video prefilter that must
// follow it (cropping 0, deinterlace 1, noise reduction 2, black level 3),
// so the video prefilters keep that order whatever order they were set in;
// other entries keep their places. E_FAIL for an index past the chain, or
// the failure of reading an entry's "pluginType".
HRESULT PlaceVideoPrefilter(IKVFilterChain* chain, ULONG index, int place);

// Each reads the first prefilter of its name; an error when there is none.
// A missing "enabled" reads as enabled for deinterlace, noise reduction and
// black level; a missing "manual", "deinterlace" or "inverseTelecine"
// leaves the caller's value.
HRESULT ReadInputCropping(IKVFilterChain* chain, LONG* enabled, CropRectangle* crop);
HRESULT ReadDeinterlace(IKVFilterChain* chain, DeinterlaceSettings* settings);
// Level 0 "low", 1 "high"; an unknown or missing text reads as 0.
HRESULT ReadNoiseReduction(IKVFilterChain* chain, LONG* enabled, LONG* level);
HRESULT ReadBlackLevel(IKVFilterChain* chain, LONG* enabled);
// Without "enabled" the limiter is on when its gain is not 0.
HRESULT ReadAudioGain(IKVFilterChain* chain, float* gain, LONG* enabled);

// The audio group anew: the "pre" level meter (first when the chain holds
// three or more entries), the limiter when it does anything, the "post"
// meter last. A missing meter or limiter is logged and the rest still
// built; the result is the "post" meter's.
HRESULT RebuildAudioPrefilters(IKVJobFactory* factory, IKVFilterChain* chain, double gain, LONG enabled);
// The "pre" level meter appended, moved to the front of a chain of three
// or more entries; logged when it cannot be added.
HRESULT AddPreLevelMeter(IKVJobFactory* factory, IKVFilterChain* chain);
// Writes "gain" and "enabled" on a limiter record or entry.
HRESULT WriteAudioGain(ITypedPropertyBag* entry, double gain, LONG enabled);
