#pragma once
// The vector packed path, written once over a vector type. Ops gives the
// vector operations and its width: Ops::kLanes groups of 8 bytes per vector.
//
// Rows are smoothed in order, each in place, a whole vector of its groups at
// a time with plain contiguous loads: the row above is this pass's output,
// the row below and the row's own bytes still as they came. Inside a group
// every pixel reads its neighbours as they came, except the first, whose left
// neighbour is the previous group's last pixel as this pass leaves it. That
// pixel depends on nothing smoothed in its own row, so one median over the
// vector gives it, and a second one, with those pixels as left neighbours of
// the groups' first pixels, gives the row. Rows that no later row reads any
// more are blended at once, while they are still in the cache.
#include <cstddef>
#include <cstdint>

#include "PackedScalarGroup.h"
#include "noisefilter/PackedSmoothing.h"

#define PACKED_INLINE inline __attribute__((always_inline))

namespace packed {

template <class Ops>
struct Kernels {
  using Vec = typename Ops::Vec;
  static constexpr unsigned kLanes = Ops::kLanes;

  static PACKED_INLINE Vec AbsDiff(Vec a, Vec b) { return Ops::Or(Ops::SubsU8(a, b), Ops::SubsU8(b, a)); }

  // All ones in each byte not above the limit.
  static PACKED_INLINE Vec AtMost(Vec v, Vec limit) { return Ops::CmpEq8(Ops::SubsU8(v, limit), Ops::Zero()); }

  static PACKED_INLINE Vec Select(Vec mask, Vec a, Vec b) { return Ops::Or(Ops::And(mask, a), Ops::AndNot(mask, b)); }

  // Median of the centre and the neighbours within range. A neighbour left out
  // counts as 0, which sorts below every candidate; the middle candidates are
  // then picked from the top of the five sorted values by how many were left out.
  static PACKED_INLINE Vec Median(Vec c, Vec left, Vec right, Vec up, Vec down, Vec range) {
    // An instruction set with mask registers gives the same bytes its own way.
    if constexpr (requires { Ops::Median(c, left, right, up, down, range); }) {
      return Ops::Median(c, left, right, up, down, range);
    } else {
      return MedianOfVectors(c, left, right, up, down, range);
    }
  }

  static PACKED_INLINE Vec MedianOfVectors(Vec c, Vec left, Vec right, Vec up, Vec down, Vec range) {
    const Vec floor = Ops::SubsU8(c, range), ceiling = Ops::AddsU8(c, range);
    const auto within = [&](Vec n) { return Ops::CmpEq8(Ops::MinU8(Ops::MaxU8(n, floor), ceiling), n); };
    const Vec inLeft = within(left), inRight = within(right), inUp = within(up), inDown = within(down);
    const Vec a = Ops::And(inLeft, left), b = Ops::And(inRight, right);
    const Vec e = Ops::And(inUp, up), f = Ops::And(inDown, down);

    // Sorting network of the four neighbours; the smallest is never needed.
    const Vec minAB = Ops::MinU8(a, b), maxAB = Ops::MaxU8(a, b);
    const Vec minEF = Ops::MinU8(e, f), maxEF = Ops::MaxU8(e, f);
    const Vec n3 = Ops::MaxU8(maxAB, maxEF);
    const Vec lowMid = Ops::MaxU8(minAB, minEF), highMid = Ops::MinU8(maxAB, maxEF);
    const Vec n1 = Ops::MinU8(lowMid, highMid), n2 = Ops::MaxU8(lowMid, highMid);

    // The three largest of the five values once the centre joins them.
    const Vec s2 = Ops::MaxU8(n1, Ops::MinU8(c, n2));
    const Vec s3 = Ops::MaxU8(n2, Ops::MinU8(c, n3));
    const Vec s4 = Ops::MaxU8(n3, c);

    const Vec included =
        Ops::Sub8(Ops::Zero(), Ops::Add8(Ops::Add8(inLeft, inRight), Ops::Add8(inUp, inDown)));
    const Vec leftOut1 = Ops::CmpGt8(Ops::Set1(4), included);
    const Vec leftOut2 = Ops::CmpGt8(Ops::Set1(3), included);
    const Vec leftOut3 = Ops::CmpGt8(Ops::Set1(2), included);
    const Vec leftOut4 = Ops::CmpGt8(Ops::Set1(1), included);
    const Vec lower = Ops::MaxU8(s2, Ops::MaxU8(Ops::And(leftOut2, s3), Ops::And(leftOut4, s4)));
    const Vec upper = Ops::MaxU8(s2, Ops::MaxU8(Ops::And(leftOut1, s3), Ops::And(leftOut3, s4)));

    // Floor of the mean; the mask keeps each byte's halving apart from its neighbour's.
    const Vec halfXor = Ops::And(Ops::Srli16(Ops::Xor(lower, upper), 1), Ops::Set1(127));
    return Ops::Add8(Ops::And(lower, upper), halfXor);
  }

  // 4(c+h) -/+ (c-h) in 16 bits gives 3c+5h and 5c+3h: the 48/80 and 80/48
  // weights in eighths.
  static PACKED_INLINE Vec Blend(Vec c, Vec h, Vec limit1, Vec limit2, Vec limit3) {
    Vec weighted[3][2];
    for (int half = 0; half < 2; ++half) {
      const Vec c16 = half ? Ops::UnpackHi8(c, Ops::Zero()) : Ops::UnpackLo8(c, Ops::Zero());
      const Vec h16 = half ? Ops::UnpackHi8(h, Ops::Zero()) : Ops::UnpackLo8(h, Ops::Zero());
      const Vec sum = Ops::Add16(c16, h16);
      const Vec diff = Ops::Sub16(c16, h16);
      const Vec sum4 = Ops::Slli16(sum, 2);
      weighted[0][half] = Ops::Srli16(Ops::Sub16(sum4, diff), 3);
      weighted[1][half] = Ops::Srli16(sum, 1);
      weighted[2][half] = Ops::Srli16(Ops::Add16(sum4, diff), 3);
    }
    const Vec d = AbsDiff(c, h);
    Vec result = Select(AtMost(d, limit3), Ops::PackUs16(weighted[2][0], weighted[2][1]), c);
    result = Select(AtMost(d, limit2), Ops::PackUs16(weighted[1][0], weighted[1][1]), result);
    return Select(AtMost(d, limit1), Ops::PackUs16(weighted[0][0], weighted[0][1]), result);
  }
};

template <class Ops>
class Sweep {
 public:
  using K = Kernels<Ops>;
  using Vec = typename Ops::Vec;
  static constexpr unsigned kLanes = Ops::kLanes;
  static constexpr unsigned kBytes = kLanes * 8;

  Sweep(const PlaneView& plane, uint8_t* history, const PackedThresholds& t)
      : plane_(plane),
        history_(history),
        thresholds_(t),
        groupedWidth_((plane.width + 7) & ~7u),
        vectorWidth_(groupedWidth_ / kBytes * kBytes),
        minDiff_(Ops::Set1(t.medianMinDiff)),
        range_(Ops::Set1(t.medianRange)),
        limit1_(Ops::Set1(t.blendLimit1)),
        limit2_(Ops::Set1(t.blendLimit2)),
        limit3_(Ops::Set1(t.blendLimit3)) {
    uint8_t firsts[kBytes] = {};
    for (unsigned lane = 0; lane < kLanes; ++lane) firsts[lane * 8] = 0xFF;
    groupFirsts_ = Ops::LoadU(firsts);
  }

  void Run(bool startPass) {
    for (unsigned y = 1; y + 1 < plane_.height; ++y) {
      SmoothRow(y);
      // The row above was this row's upper neighbour, and no later row's.
      if (!startPass) BlendRow(y - 1);
    }
    if (!startPass) {
      for (unsigned y = plane_.height > 2 ? plane_.height - 2 : 0; y < plane_.height; ++y) BlendRow(y);
    }
  }

 private:
  void SmoothRow(unsigned y) {
    const size_t pitch = plane_.pitch;
    uint8_t* const row = plane_.pixels + static_cast<size_t>(y) * pitch;
    const uint8_t* const hist = history_ + static_cast<size_t>(y) * pitch;
    // The previous vector as it came and its last pixels' output, in
    // registers: reading them back from the row would wait for its store.
    Vec previous = Ops::Zero(), previousLasts = Ops::Zero();
    for (unsigned x = 0; x < vectorWidth_; x += kBytes) {
      const Vec c = Ops::LoadU(row + x);
      const Vec quiet = K::AtMost(K::AbsDiff(c, Ops::LoadU(hist + x)), minDiff_);
      Vec replace = Ops::AndNot(Ops::WholeGroups(quiet), Ops::Set1(0xFF));
      if (x == 0 || x + kBytes + 1 > plane_.width) replace = Ops::And(replace, EdgeLanes(x));
      if (Ops::AllZero(replace)) {
        previous = previousLasts = c;
        continue;
      }
      const Vec left = Ops::ShiftInLast(c, previous);
      const Vec right = Ops::LoadU(row + x + 1);
      const Vec up = Ops::LoadU(row - pitch + x);
      const Vec down = Ops::LoadU(row + pitch + x);
      const Vec lasts = K::Select(replace, K::Median(c, left, right, up, down, range_), c);
      const Vec joined = K::Select(groupFirsts_, Ops::LastOfPreviousGroup(lasts, previousLasts), left);
      Ops::StoreU(row + x, K::Select(replace, K::Median(c, joined, right, up, down, range_), c));
      previous = c;
      previousLasts = lasts;
    }
    for (unsigned x = vectorWidth_; x < groupedWidth_; x += 8) {
      SmoothGroup(row, row - pitch, row + pitch, hist, x, plane_.width, thresholds_);
    }
  }

  // A median may replace any pixel but the plane's first and last columns.
  Vec EdgeLanes(unsigned x) const {
    uint8_t lanes[kBytes];
    for (unsigned i = 0; i < kBytes; ++i) lanes[i] = x + i > 0 && x + i + 1 < plane_.width ? 0xFF : 0;
    return Ops::LoadU(lanes);
  }

  void BlendRow(unsigned y) {
    const size_t start = static_cast<size_t>(y) * plane_.pitch;
    uint8_t* row = plane_.pixels + start;
    uint8_t* hist = history_ + start;
    unsigned x = 0;
    for (; x + kBytes <= groupedWidth_; x += kBytes) {
      const Vec result = K::Blend(Ops::LoadU(row + x), Ops::LoadU(hist + x), limit1_, limit2_, limit3_);
      Ops::StoreU(row + x, result);
      Ops::StoreU(hist + x, result);
    }
    for (; x < groupedWidth_; x += 8) {
      const Vec result = K::Blend(Ops::Load8(row + x), Ops::Load8(hist + x), limit1_, limit2_, limit3_);
      Ops::Store8(row + x, result);
      Ops::Store8(hist + x, result);
    }
  }

  PlaneView plane_;
  uint8_t* history_;
  PackedThresholds thresholds_;
  unsigned groupedWidth_, vectorWidth_;
  Vec minDiff_, range_, limit1_, limit2_, limit3_, groupFirsts_;
};

}  // namespace packed
