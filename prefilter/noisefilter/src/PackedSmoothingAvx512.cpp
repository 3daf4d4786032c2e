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
