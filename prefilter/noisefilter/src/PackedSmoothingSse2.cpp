#include <emmintrin.h>

#include "PackedSweep.h"

namespace {

struct Sse2Ops {
  using Vec = __m128i;
  static constexpr unsigned kLanes = 2;

  static PACKED_INLINE Vec Zero() { return _mm_setzero_si128(); }
  static PACKED_INLINE Vec Set1(uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
  static PACKED_INLINE Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static PACKED_INLINE Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }
  static PACKED_INLINE Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static PACKED_INLINE Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
  static PACKED_INLINE Vec Add8(Vec a, Vec b) { return _mm_add_epi8(a, b); }
  static PACKED_INLINE Vec Sub8(Vec a, Vec b) { return _mm_sub_epi8(a, b); }
  static PACKED_INLINE Vec AddsU8(Vec a, Vec b) { return _mm_adds_epu8(a, b); }
  static PACKED_INLINE Vec SubsU8(Vec a, Vec b) { return _mm_subs_epu8(a, b); }
  static PACKED_INLINE Vec MinU8(Vec a, Vec b) { return _mm_min_epu8(a, b); }
  static PACKED_INLINE Vec MaxU8(Vec a, Vec b) { return _mm_max_epu8(a, b); }
  static PACKED_INLINE Vec CmpEq8(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
  static PACKED_INLINE Vec CmpGt8(Vec a, Vec b) { return _mm_cmpgt_epi8(a, b); }
  static PACKED_INLINE Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
  static PACKED_INLINE Vec Sub16(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
  static PACKED_INLINE Vec Slli16(Vec a, int n) { return _mm_slli_epi16(a, n); }
  static PACKED_INLINE Vec Srli16(Vec a, int n) { return _mm_srli_epi16(a, n); }
  static PACKED_INLINE Vec UnpackLo8(Vec a, Vec b) { return _mm_unpacklo_epi8(a, b); }
  static PACKED_INLINE Vec UnpackHi8(Vec a, Vec b) { return _mm_unpackhi_epi8(a, b); }
  static PACKED_INLINE Vec PackUs16(Vec a, Vec b) { return _mm_packus_epi16(a, b); }
  static PACKED_INLINE unsigned MoveMask8(Vec a) { return static_cast<unsigned>(_mm_movemask_epi8(a)); }
  static PACKED_INLINE Vec LoadU(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static PACKED_INLINE void StoreU(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static PACKED_INLINE Vec Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static PACKED_INLINE void Store8(uint8_t* p, Vec v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

  static PACKED_INLINE Vec Gather(const uint8_t* base, const size_t (&offsets)[kLanes], ptrdiff_t shift) {
    const Vec low = Load8(base + offsets[0] + shift);
    return _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(base + offsets[1] + shift)));
  }
  static PACKED_INLINE void Scatter(Vec v, uint8_t* base, const size_t (&offsets)[kLanes],
                                    const bool (&stored)[kLanes]) {
    if (stored[0]) Store8(base + offsets[0], v);
    if (stored[1]) _mm_storeh_pd(reinterpret_cast<double*>(base + offsets[1]), _mm_castsi128_pd(v));
  }
  static PACKED_INLINE Vec FromLaneMasks(const uint64_t (&masks)[kLanes]) {
    return _mm_set_epi64x(static_cast<long long>(masks[1]), static_cast<long long>(masks[0]));
  }
};

}  // namespace

void SmoothPackedSse2(const PlaneView& plane, uint8_t* history, const PackedThresholds& t, bool startPass) {
  packed::Sweep<Sse2Ops>(plane, history, t).Run(startPass);
}
