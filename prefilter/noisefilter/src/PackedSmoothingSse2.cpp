/*
 * Supplies the 128-bit operations with which the shared sweep smooths a plane, two groups of 8
 * bytes per vector. Everything here stays within SSE2, so steps that later instruction sets do in
 * one go, such as comparing 64-bit groups or shifting bytes in from another vector, are put
 * together from several. The entry point at the end only binds these operations to the sweep.
 */
#include <emmintrin.h>

#include "PackedSweep.h"

namespace {

struct Sse2Ops {
  using Vec = __m128i;
  static constexpr unsigned kLanes = 2;

  static PACKED_INLINE Vec Zero() { return _mm_setzero_si128(); }
  static PACKED_INLINE Vec Set1(uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
  static PACKED_INLINE Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  // Inverts the first operand, giving ~a & b, so the order of the arguments matters.
  static PACKED_INLINE Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }
  static PACKED_INLINE Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static PACKED_INLINE Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
  static PACKED_INLINE Vec Add8(Vec a, Vec b) { return _mm_add_epi8(a, b); }
  static PACKED_INLINE Vec Sub8(Vec a, Vec b) { return _mm_sub_epi8(a, b); }
  static PACKED_INLINE Vec AddsU8(Vec a, Vec b) { return _mm_adds_epu8(a, b); }
  // Stops at 0 instead of wrapping: 5 less 9 gives 0.
  static PACKED_INLINE Vec SubsU8(Vec a, Vec b) { return _mm_subs_epu8(a, b); }
  static PACKED_INLINE Vec MinU8(Vec a, Vec b) { return _mm_min_epu8(a, b); }
  static PACKED_INLINE Vec MaxU8(Vec a, Vec b) { return _mm_max_epu8(a, b); }
  static PACKED_INLINE Vec CmpEq8(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
  // Compares signed bytes, so 200 counts as -56 and is below 1.
  static PACKED_INLINE Vec CmpGt8(Vec a, Vec b) { return _mm_cmpgt_epi8(a, b); }
  static PACKED_INLINE Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
  static PACKED_INLINE Vec Sub16(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
  static PACKED_INLINE Vec Slli16(Vec a, int n) { return _mm_slli_epi16(a, n); }
  static PACKED_INLINE Vec Srli16(Vec a, int n) { return _mm_srli_epi16(a, n); }
  static PACKED_INLINE Vec UnpackLo8(Vec a, Vec b) { return _mm_unpacklo_epi8(a, b); }
  static PACKED_INLINE Vec UnpackHi8(Vec a, Vec b) { return _mm_unpackhi_epi8(a, b); }
  // Clamps signed 16-bit values to 0 to 255, so 300 becomes 255 and -1 becomes 0; the words of a
  // fill the low half.
  static PACKED_INLINE Vec PackUs16(Vec a, Vec b) { return _mm_packus_epi16(a, b); }
  static PACKED_INLINE Vec LoadU(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static PACKED_INLINE void StoreU(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static PACKED_INLINE Vec Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static PACKED_INLINE void Store8(uint8_t* p, Vec v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

  // All ones in each group whose 8 bytes are all ones: both halves of it are.
  static PACKED_INLINE Vec WholeGroups(Vec a) {
    // SSE2 has no 64-bit equality test, so each 32-bit half is tested by itself.
    const Vec halves = _mm_cmpeq_epi32(a, _mm_set1_epi8(-1));
    // 0xB1 swaps the two halves within each group, so a group with only one matching half is ANDed
    // with zero in both places.
    return _mm_and_si128(halves, _mm_shuffle_epi32(halves, 0xB1));
  }
  static PACKED_INLINE bool AllZero(Vec a) { return _mm_movemask_epi8(_mm_cmpeq_epi8(a, Zero())) == 0xFFFF; }
  // Each byte takes the one before it; the first takes the last of `previous`.
  static PACKED_INLINE Vec ShiftInLast(Vec a, Vec previous) {
    // The left shift frees byte 0, and the right shift brings byte 15 of `previous` down into it.
    return _mm_or_si128(_mm_slli_si128(a, 1), _mm_srli_si128(previous, 15));
  }
  // Each group's first byte takes the last byte of the group before it, the
  // first group's the last of `previous`; the other bytes are 0.
  static PACKED_INLINE Vec LastOfPreviousGroup(Vec a, Vec previous) {
    // Pairs the high group of `previous` with the low group of a. The shift by 56 then moves each
    // group's last byte to its first place and clears the rest.
    const __m128d pair = _mm_shuffle_pd(_mm_castsi128_pd(previous), _mm_castsi128_pd(a), 1);
    return _mm_srli_epi64(_mm_castpd_si128(pair), 56);
  }
};

}  // namespace

void SmoothPackedSse2(const PlaneView& plane, uint8_t* history, const PackedThresholds& t, bool startPass) {
  packed::Sweep<Sse2Ops>(plane, history, t).Run(startPass);
}
