#pragma once
// The names under which the SDK finds the noise-reduction prefilter.

inline constexpr char kNoiseFilterPluginName[] = "qm-prefilter-videonoisereduction";
inline constexpr char kNoiseFilterPluginType[] = "videoNoiseReductionPrefilter";
