#include <immintrin.h>

#include "PackedSweep.h"

namespace {

// Byte comparisons give masks; the sweep's selects want them as bytes of all
// ones, which a mask-to-vector move gives back.
struct Avx512Ops {
  using Vec = __m512i;
  static constexpr unsigned kLanes = 8;

  static PACKED_INLINE Vec Zero() { return _mm512_setzero_si512(); }
  static PACKED_INLINE Vec Set1(uint8_t v) { return _mm512_set1_epi8(static_cast<char>(v)); }
  static PACKED_INLINE Vec And(Vec a, Vec b) { return _mm512_and_si512(a, b); }
  static PACKED_INLINE Vec AndNot(Vec a, Vec b) { return _mm512_andnot_si512(a, b); }
  static PACKED_INLINE Vec Or(Vec a, Vec b) { return _mm512_or_si512(a, b); }
  static PACKED_INLINE Vec Xor(Vec a, Vec b) { return _mm512_xor_si512(a, b); }
  static PACKED_INLINE Vec Add8(Vec a, Vec b) { return _mm512_add_epi8(a, b); }
  static PACKED_INLINE Vec Sub8(Vec a, Vec b) { return _mm512_sub_epi8(a, b); }
  static PACKED_INLINE Vec AddsU8(Vec a, Vec b) { return _mm512_adds_epu8(a, b); }
  static PACKED_INLINE Vec SubsU8(Vec a, Vec b) { return _mm512_subs_epu8(a, b); }
  static PACKED_INLINE Vec MinU8(Vec a, Vec b) { return _mm512_min_epu8(a, b); }
  static PACKED_INLINE Vec MaxU8(Vec a, Vec b) { return _mm512_max_epu8(a, b); }
  static PACKED_INLINE Vec CmpEq8(Vec a, Vec b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
  static PACKED_INLINE Vec CmpGt8(Vec a, Vec b) { return _mm512_movm_epi8(_mm512_cmpgt_epi8_mask(a, b)); }
  static PACKED_INLINE Vec Add16(Vec a, Vec b) { return _mm512_add_epi16(a, b); }
  static PACKED_INLINE Vec Sub16(Vec a, Vec b) { return _mm512_sub_epi16(a, b); }
  static PACKED_INLINE Vec Slli16(Vec a, int n) { return _mm512_slli_epi16(a, n); }
  static PACKED_INLINE Vec Srli16(Vec a, int n) { return _mm512_srli_epi16(a, n); }
  // Unpacking and packing both work within each 128-bit quarter, so a pair
  // of them keeps the byte order.
  static PACKED_INLINE Vec UnpackLo8(Vec a, Vec b) { return _mm512_unpacklo_epi8(a, b); }
  static PACKED_INLINE Vec UnpackHi8(Vec a, Vec b) { return _mm512_unpackhi_epi8(a, b); }
  static PACKED_INLINE Vec PackUs16(Vec a, Vec b) { return _mm512_packus_epi16(a, b); }
  static PACKED_INLINE Vec LoadU(const uint8_t* p) { return _mm512_loadu_si512(p); }
  static PACKED_INLINE void StoreU(uint8_t* p, Vec v) { _mm512_storeu_si512(p, v); }
  static PACKED_INLINE Vec Load8(const uint8_t* p) { return _mm512_maskz_loadu_epi8(0xFF, p); }
  static PACKED_INLINE void Store8(uint8_t* p, Vec v) { _mm512_mask_storeu_epi8(p, 0xFF, v); }

  // The median of the centre and the neighbours within range, as the vector
  // sweep computes it (left-out neighbours count as 0 and the middle values
  // are picked by how many were left out), with masks in place of byte masks.
  static PACKED_INLINE Vec Median(Vec c, Vec left, Vec right, Vec up, Vec down, Vec range) {
    const Vec floor = SubsU8(c, range), ceiling = AddsU8(c, range), one = Set1(1);
    const auto within = [&](Vec n) { return _mm512_mask_cmple_epu8_mask(_mm512_cmpge_epu8_mask(n, floor), n, ceiling); };
    const __mmask64 inLeft = within(left), inRight = within(right), inUp = within(up), inDown = within(down);
    const Vec a = _mm512_maskz_mov_epi8(inLeft, left), b = _mm512_maskz_mov_epi8(inRight, right);
    const Vec e = _mm512_maskz_mov_epi8(inUp, up), f = _mm512_maskz_mov_epi8(inDown, down);

    const Vec minAB = MinU8(a, b), maxAB = MaxU8(a, b);
    const Vec minEF = MinU8(e, f), maxEF = MaxU8(e, f);
    const Vec n3 = MaxU8(maxAB, maxEF);
    const Vec lowMid = MaxU8(minAB, minEF), highMid = MinU8(maxAB, maxEF);
    const Vec n1 = MinU8(lowMid, highMid), n2 = MaxU8(lowMid, highMid);
    const Vec s2 = MaxU8(n1, MinU8(c, n2));
    const Vec s3 = MaxU8(n2, MinU8(c, n3));
    const Vec s4 = MaxU8(n3, c);

    Vec included = _mm512_maskz_mov_epi8(inLeft, one);
    included = _mm512_mask_add_epi8(included, inRight, included, one);
    included = _mm512_mask_add_epi8(included, inUp, included, one);
    included = _mm512_mask_add_epi8(included, inDown, included, one);
    const auto raise = [&](Vec value, unsigned fewerThan, Vec by) {
      return _mm512_mask_max_epu8(value, _mm512_cmplt_epu8_mask(included, Set1(static_cast<uint8_t>(fewerThan))), value, by);
    };
    const Vec lower = raise(raise(s2, 3, s3), 1, s4);
    const Vec upper = raise(raise(s2, 4, s3), 2, s4);
    // Floor of the mean: the rounded-up average less the odd bit.
    return _mm512_sub_epi8(_mm512_avg_epu8(lower, upper), And(Xor(lower, upper), one));
  }

  // All ones in each group whose 8 bytes are all ones.
  static PACKED_INLINE Vec WholeGroups(Vec a) {
    return _mm512_maskz_mov_epi64(_mm512_cmpeq_epi64_mask(a, _mm512_set1_epi8(-1)), _mm512_set1_epi8(-1));
  }
  static PACKED_INLINE bool AllZero(Vec a) { return _mm512_test_epi64_mask(a, a) == 0; }
  // Each byte takes the one before it; the first takes the last of `previous`.
  static PACKED_INLINE Vec ShiftInLast(Vec a, Vec previous) {
    return _mm512_alignr_epi8(a, _mm512_alignr_epi64(a, previous, 6), 15);
  }
  // Each group's first byte takes the last byte of the group before it, the
  // first group's the last of `previous`; the other bytes are 0.
  static PACKED_INLINE Vec LastOfPreviousGroup(Vec a, Vec previous) {
    return _mm512_srli_epi64(_mm512_alignr_epi64(a, previous, 7), 56);
  }
};

}  // namespace

void SmoothPackedAvx512(const PlaneView& plane, uint8_t* history, const PackedThresholds& t, bool startPass) {
  packed::Sweep<Avx512Ops>(plane, history, t).Run(startPass);
}
