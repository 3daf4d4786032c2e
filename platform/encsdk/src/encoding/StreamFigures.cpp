/*
 * Derives a stream's reported figures from its targets, one step at a time. Begin sets the targets
 * and clears the sums, Advance computes the step's figures and folds them into sums and minimums,
 * and the two Fill methods copy the results into a bag. One lock covers it all, so a reader sees
 * whole steps.
 */
#include "encoding/StreamFigures.h"

#include <iterator>

namespace {
// Per step, in turn: the share of the target bit rate and frame rate, and
// what the quality falls short of its target.
constexpr double kBitrateShare[] = {1.00, 0.96, 1.03, 0.98, 1.05, 0.97};
// Needs as many entries as kBitrateShare, whose size alone sets the turn.
constexpr double kFpsShare[] = {1.00, 0.93, 0.97, 0.88, 1.00, 0.95};
constexpr LONG kQualityDrop[] = {0, 3, 1, 5, 0, 2};
}  // namespace

void StreamFigures::Begin(const StreamTargets& targets) {
  std::lock_guard<std::mutex> guard(lock_);
  targets_ = targets;
  steps_ = 0;
  // The minimums need no reset: with steps_ at 0 the next Advance overwrites them.
  bitrateSum_ = fpsSum_ = qualitySum_ = 0;
}

void StreamFigures::Advance(ULONG elapsedMs) {
  std::lock_guard<std::mutex> guard(lock_);
  const size_t turn = steps_ % std::size(kBitrateShare);
  bitrate_ = static_cast<ULONG>(targets_.bitrate * kBitrateShare[turn]);
  fps_ = targets_.fps * kFpsShare[turn];
  // Stops at 0: a target of 90 gives 85 on the fourth step, a target of 4 gives 0.
  quality_ = targets_.quality > kQualityDrop[turn] ? targets_.quality - kQualityDrop[turn] : 0;
  if (steps_ == 0 || fps_ < minimumFps_) {
    minimumFps_ = fps_;
    minimumFpsTime_ = elapsedMs;
  }
  // Strictly less, so a repeated low keeps its earliest time.
  if (steps_ == 0 || quality_ < minimumQuality_) {
    minimumQuality_ = quality_;
    minimumQualityTime_ = elapsedMs;
  }
  ++steps_;
  bitrateSum_ += bitrate_;
  fpsSum_ += fps_;
  qualitySum_ += quality_;
}

HRESULT StreamFigures::FillCurrent(ITypedPropertyBag* bag) {
  if (!bag) return E_POINTER;
  std::lock_guard<std::mutex> guard(lock_);
  if (steps_ == 0) return E_FAIL;
  bag->SetUInt32(kStatBitrate, bitrate_);
  if (targets_.video) {
    bag->SetDouble(kStatFps, fps_);
    bag->SetInt32(kStatQuality, quality_);
  }
  return S_OK;
}

HRESULT StreamFigures::FillLifetime(ITypedPropertyBag* bag) {
  if (!bag) return E_POINTER;
  std::lock_guard<std::mutex> guard(lock_);
  // Also guards the divisions by steps_ below.
  if (steps_ == 0) return E_FAIL;
  bag->SetUInt32(kStatBitrate, static_cast<ULONG>(bitrateSum_ / steps_));
  if (targets_.video) {
    bag->SetDouble(kStatFps, fpsSum_ / steps_);
    bag->SetDouble(kStatMinimumFps, minimumFps_);
    bag->SetUInt32(kStatMinimumFpsTime, minimumFpsTime_);
    bag->SetInt32(kStatQuality, static_cast<LONG>(qualitySum_ / steps_));
    bag->SetInt32(kStatMinimumQuality, minimumQuality_);
    bag->SetUInt32(kStatMinimumQualityTime, minimumQualityTime_);
  }
  if (targets_.hasPreroll) bag->SetDouble(kStatPreroll, targets_.preroll);
  return S_OK;
}
