/*
 * Filters planar frames in place, using a history that holds the previous output of the three
 * planes. ProcessFrame repairs edge lines, then smooths and cores luma, then smooths chroma, and
 * finally every history plane matches its frame plane for the next call. Two flags handle
 * interruptions: one asks for a start pass on the next plane smoothed, the other holds coring back
 * until a frame has refilled the history. Reset and switching off raise both.
 */
#include "noisefilter/NoiseReductionKernel.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "noisefilter/CoringTable.h"
#include "noisefilter/PlainSmoothing.h"

namespace {

constexpr unsigned kSmoothing = 1;
constexpr unsigned kEdgeRepair = 2;
constexpr unsigned kCoring = 4;
constexpr uint32_t kThresholdCeiling = 256;
constexpr uint64_t kHistorySlack = 40;  // room to round the start up to 8

// Multiples of 4 keep the halved chroma sides even, and the minimum of 8 leaves edge repair the
// four lines it reads inward from an edge.
bool WorkableSize(unsigned width, unsigned height) {
  return width % 4 == 0 && height % 4 == 0 && width >= 8 && height >= 8;
}

void CopyPlane(const PlaneView& plane, uint8_t* to) {
  for (unsigned y = 0; y < plane.height; ++y) {
    std::memcpy(to + static_cast<size_t>(y) * plane.pitch, plane.Row(y), plane.width);
  }
}

uint64_t PlaneBytes(const PlaneView& plane) { return uint64_t{plane.pitch} * plane.height; }

}  // namespace

NoiseReductionKernel::NoiseReductionKernel(bool usePackedPath)
    : NoiseReductionKernel(usePackedPath, SelectPackedSmoother(DetectProcessorFeatures())) {}

NoiseReductionKernel::NoiseReductionKernel(bool usePackedPath, PackedSmoothFn packedSmoother)
    : enabled_(GetDefaultEnabled()),
      modes_(GetDefaultModes()),
      usePackedPath_(usePackedPath),
      packedSmooth_(packedSmoother) {
  GetDefaultParams(&params_);
  packed_ = PackedThresholds::From(params_);
}

NoiseReductionKernel::~NoiseReductionKernel() = default;

int NoiseReductionKernel::SetEnabled(int on) {
  enabled_ = on;
  // Frames that pass while the kernel is off never reach the history, so it no longer matches the
  // frame before.
  if (!on) historyInvalid_ = smoothingRestart_ = true;
  return 1;
}

int NoiseReductionKernel::IsEnabled() { return enabled_; }

int NoiseReductionKernel::GetDefaultEnabled() { return 0; }

int NoiseReductionKernel::SetModes(unsigned modes) {
  if (modes == 0 || modes > (kSmoothing | kEdgeRepair | kCoring)) return 0;
  const unsigned added = modes & ~modes_;
  if (added & kSmoothing) smoothingRestart_ = true;
  // If smoothing has already used up its restart, the history is current and coring can start on
  // the next frame.
  if ((added & kCoring) && smoothingRestart_) historyInvalid_ = true;
  modes_ = modes;
  return 1;
}

unsigned NoiseReductionKernel::GetModes() { return modes_; }

unsigned NoiseReductionKernel::GetDefaultModes() { return kSmoothing | kEdgeRepair; }

void NoiseReductionKernel::SetParams(const NoiseKernelParams& params) {
  params_ = params;
  for (uint32_t* threshold : {&params_.medianRange, &params_.medianMinDiff, &params_.medianMaxDiff,
                              &params_.blendLimit1, &params_.blendLimit2, &params_.blendLimit3}) {
    *threshold = std::min(*threshold, kThresholdCeiling);
  }
  // The packed smoother reads only this byte-sized copy, so it must be rebuilt whenever params_
  // changes.
  packed_ = PackedThresholds::From(params_);
}

void NoiseReductionKernel::GetParams(NoiseKernelParams* params) { *params = params_; }

NoiseKernelParams* NoiseReductionKernel::GetDefaultParams(NoiseKernelParams* params) {
  *params = {1, 1, 1, 1, 15, 6, 256, 6, 12, 20};
  return params;
}

int NoiseReductionKernel::Reset(unsigned width, unsigned height) {
  // The flags and edge states are cleared even when the size is refused. The history block stays,
  // to be reused if it is large enough.
  historyInvalid_ = smoothingRestart_ = true;
  edges_ = EdgeStates{};
  return WorkableSize(width, height) ? 1 : 0;
}

int NoiseReductionKernel::ProcessFrame(uint8_t* y, uint8_t* cb, uint8_t* cr, unsigned lumaPitch,
                                       unsigned chromaPitch, unsigned width, unsigned height) {
  if (!enabled_) return 1;
  if (lumaPitch % 4 != 0 || chromaPitch % 2 != 0 || !WorkableSize(width, height)) return 0;
  // A pitch narrower than its row would make the history copies overrun.
  if (lumaPitch < width || chromaPitch < width / 2) return 0;
  const FrameView frame{y, cb, cr, lumaPitch, chromaPitch, width, height};

  if (modes_ & kEdgeRepair) RepairEdgeLines(frame, edges_);
  // Edge repair alone needs no history, so it works without allocating any.
  if (!(modes_ & (kSmoothing | kCoring))) return 1;
  if (!EnsureHistory(frame)) return 0;

  // Tells whether the history already holds the final luma. Coring changes the plane after
  // smoothing, so it clears this and forces a copy.
  bool lumaInHistory = false;
  if (params_.filterLuma) {
    if (modes_ & kSmoothing) lumaInHistory = Smooth(frame.Luma(), history_.luma);
    if (modes_ & kCoring) {
      Core(frame.Luma(), history_.luma);
      lumaInHistory = false;
    }
  }
  if (!lumaInHistory) CopyPlane(frame.Luma(), history_.luma);

  const struct {
    PlaneView plane;
    uint8_t* history;
    uint32_t filter;
  } chroma[] = {{frame.Cb(), history_.cb, params_.filterCb}, {frame.Cr(), history_.cr, params_.filterCr}};
  for (const auto& c : chroma) {
    const bool inHistory = c.filter && (modes_ & kSmoothing) && Smooth(c.plane, c.history);
    if (!inHistory) CopyPlane(c.plane, c.history);
  }

  historyInvalid_ = false;
  return 1;
}

bool NoiseReductionKernel::Smooth(const PlaneView& plane, uint8_t* history) {
  const bool startPass = smoothingRestart_;
  smoothingRestart_ = false;
  // The packed path works in groups of 8 and may write past the width, up to the next multiple of
  // 8. A pitch divisible by 8 has room for that: width 12 is written as 16. A pitch of 12 takes
  // the plain path.
  if (usePackedPath_ && plane.pitch % 8 == 0) {
    packedSmooth_(plane, history, packed_, startPass);
    // A start pass leaves the history for the caller to fill, hence false.
    return !startPass;
  }
  SmoothPlain(plane, history, params_, startPass);
  return false;
}

void NoiseReductionKernel::Core(const PlaneView& plane, const uint8_t* history) {
  if (historyInvalid_) return;
  for (unsigned y = 0; y < plane.height; ++y) {
    uint8_t* row = plane.Row(y);
    const uint8_t* hist = history + static_cast<size_t>(y) * plane.pitch;
    for (unsigned x = 0; x < plane.width; ++x) row[x] = CorePixel(row[x], hist[x]);
  }
}

bool NoiseReductionKernel::EnsureHistory(const FrameView& frame) {
  // Two chroma planes of half height take as much as one of full height. With pitches 720 and 360
  // and 480 rows, this gives 518400 bytes.
  const uint64_t needed = uint64_t{frame.height} * (uint64_t{frame.lumaPitch} + frame.chromaPitch);
  if (history_.block && history_.size < needed) history_ = History{};
  if (!history_.block) {
    if (needed > std::numeric_limits<size_t>::max() - kHistorySlack) return false;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[static_cast<size_t>(needed + kHistorySlack)]);
    if (!block) return false;
    const uintptr_t address = reinterpret_cast<uintptr_t>(block.get());
    // An address 5 past a multiple of 8 moves on by 3; the outer remainder turns a step of 8 into
    // 0 when it is already aligned.
    history_.start = block.get() + ((8 - address % 8) % 8);
    history_.block = std::move(block);
    history_.size = needed;
    std::memset(history_.start, 0, static_cast<size_t>(needed));
    LayOutHistory(frame);
  } else if (!HistoryHolds(frame)) {
    // The planes were laid out for the frame that allocated the block; one
    // with other proportions must not reach past it.
    LayOutHistory(frame);
  }
  return true;
}

void NoiseReductionKernel::LayOutHistory(const FrameView& frame) {
  history_.luma = history_.start;
  history_.cb = history_.luma + PlaneBytes(frame.Luma());
  history_.cr = history_.cb + PlaneBytes(frame.Cb());
}

// Total size alone is not enough. A 16 by 16 frame with pitches 16 and 8 takes 384 bytes and puts
// Cr at 320. A 16 by 12 frame with both pitches 16 also takes 384, but its 96-byte Cr plane would
// end at 416.
bool NoiseReductionKernel::HistoryHolds(const FrameView& frame) const {
  const auto fits = [this](const uint8_t* plane, const PlaneView& view) {
    return static_cast<uint64_t>(plane - history_.start) + PlaneBytes(view) <= history_.size;
  };
  return fits(history_.luma, frame.Luma()) && fits(history_.cb, frame.Cb()) && fits(history_.cr, frame.Cr());
}
