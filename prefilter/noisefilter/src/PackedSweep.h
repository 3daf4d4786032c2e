#pragma once
// The vector packed path, written once over a vector type. Ops gives the
// vector operations and its width: Ops::kLanes groups of 8 bytes per vector.
//
// A group's first pixel reads its left neighbour as the group before it left
// it, so the groups of one row are taken in order. kLanes rows run side by
// side instead, each a group behind the row above it, since a group needs the
// group above it finished and nothing else of the rows being worked on. Rows
// that no later group reads any more are blended at once, while they are
// still in the cache.
#include <cstddef>
#include <cstdint>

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

// Byte lanes of a group that a median may replace: not the plane's first or
// last column, nor the bytes past its width.
PACKED_INLINE uint64_t ReplaceableLanes(unsigned group, unsigned width) {
  uint64_t lanes = ~0ull;
  if (group == 0) lanes &= ~0xFFull;
  const unsigned x0 = group * 8;
  if (x0 + 8 >= width) {
    const unsigned kept = width - 1 > x0 ? width - 1 - x0 : 0;
    if (kept < 8) lanes &= (1ull << (8 * kept)) - 1;
  }
  return lanes;
}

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
        groups_((plane.width + 7) / 8),
        minDiff_(Ops::Set1(t.medianMinDiff)),
        range_(Ops::Set1(t.medianRange)),
        limit1_(Ops::Set1(t.blendLimit1)),
        limit2_(Ops::Set1(t.blendLimit2)),
        limit3_(Ops::Set1(t.blendLimit3)) {}

  void Run(bool startPass) {
    unsigned blended = 0;
    for (unsigned y = 1; y + 1 < plane_.height; y += kLanes) {
      const unsigned rows = plane_.height - 1 - y < kLanes ? plane_.height - 1 - y : kLanes;
      // Steps where every lane holds a whole batch row at a group clear of the
      // plane's first and last column need no lane bookkeeping.
      const unsigned firstPlain = rows == kLanes ? kLanes : ~0u;
      const unsigned endPlain = plane_.width >= 9 ? (plane_.width - 9) / 8 + 1 : 0;
      for (unsigned step = 0; step + 1 < groups_ + rows; ++step) {
        if (step >= firstPlain && step < endPlain) {
          Step<true>(y, rows, step);
        } else {
          Step<false>(y, rows, step);
        }
      }
      if (!startPass) {
        // The last row of the batch is still the upper neighbour of the next.
        for (; blended + 1 < y + rows; ++blended) BlendRow(blended);
      }
    }
    if (!startPass) {
      for (; blended < plane_.height; ++blended) BlendRow(blended);
    }
  }

 private:
  // Lane j holds row y + j at group step - j.
  template <bool kPlainStep>
  PACKED_INLINE void Step(unsigned y, unsigned rows, unsigned step) {
    const size_t pitch = plane_.pitch;
    size_t offsets[kLanes];
    uint64_t replaceable[kLanes];
    bool stored[kLanes];
    for (unsigned j = 0; j < kLanes; ++j) {
      if constexpr (kPlainStep) {
        offsets[j] = static_cast<size_t>(y + j) * pitch + (step - j) * 8;
        stored[j] = true;
        replaceable[j] = ~0ull;
      } else {
        const bool inside = j < rows && step >= j && step - j < groups_;
        const unsigned group = step < j ? 0 : (step - j < groups_ ? step - j : groups_ - 1);
        offsets[j] = static_cast<size_t>(j < rows ? y + j : y) * pitch + group * 8;
        stored[j] = inside;
        replaceable[j] = inside ? ReplaceableLanes(group, plane_.width) : 0;
      }
    }
    uint8_t* const pixels = plane_.pixels;
    const Vec c = Ops::Gather(pixels, offsets, 0);
    const Vec hist = Ops::Gather(history_, offsets, 0);
    const unsigned quiet = Ops::MoveMask8(K::AtMost(K::AbsDiff(c, hist), minDiff_));
    bool any = false;
    for (unsigned j = 0; j < kLanes; ++j) {
      if (((quiet >> (8 * j)) & 0xFF) == 0xFF) replaceable[j] = 0;
      any |= replaceable[j] != 0;
    }
    if (!any) return;
    const Vec left = Ops::Gather(pixels, offsets, -1);
    const Vec right = Ops::Gather(pixels, offsets, 1);
    const Vec up = Ops::Gather(pixels, offsets, -static_cast<ptrdiff_t>(pitch));
    const Vec down = Ops::Gather(pixels, offsets, static_cast<ptrdiff_t>(pitch));
    const Vec result = K::Select(Ops::FromLaneMasks(replaceable), K::Median(c, left, right, up, down, range_), c);
    Ops::Scatter(result, pixels, offsets, stored);
  }

  void BlendRow(unsigned y) {
    const size_t start = static_cast<size_t>(y) * plane_.pitch;
    uint8_t* row = plane_.pixels + start;
    uint8_t* hist = history_ + start;
    const unsigned groupedWidth = groups_ * 8;
    unsigned x = 0;
    for (; x + kBytes <= groupedWidth; x += kBytes) {
      const Vec result = K::Blend(Ops::LoadU(row + x), Ops::LoadU(hist + x), limit1_, limit2_, limit3_);
      Ops::StoreU(row + x, result);
      Ops::StoreU(hist + x, result);
    }
    for (; x < groupedWidth; x += 8) {
      const Vec result = K::Blend(Ops::Load8(row + x), Ops::Load8(hist + x), limit1_, limit2_, limit3_);
      Ops::Store8(row + x, result);
      Ops::Store8(hist + x, result);
    }
  }

  PlaneView plane_;
  uint8_t* history_;
  unsigned groups_;
  Vec minDiff_, range_, limit1_, limit2_, limit3_;
};

}  // namespace packed
