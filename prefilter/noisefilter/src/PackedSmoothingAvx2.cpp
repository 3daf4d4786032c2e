#include <immintrin.h>

#include "PackedSweep.h"

namespace {

struct Avx2Ops {
  using Vec = __m256i;
  static constexpr unsigned kLanes = 4;

  static PACKED_INLINE Vec Zero() { return _mm256_setzero_si256(); }
  static PACKED_INLINE Vec Set1(uint8_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
  static PACKED_INLINE Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static PACKED_INLINE Vec AndNot(Vec a, Vec b) { return _mm256_andnot_si256(a, b); }
  static PACKED_INLINE Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  static PACKED_INLINE Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
  static PACKED_INLINE Vec Add8(Vec a, Vec b) { return _mm256_add_epi8(a, b); }
  static PACKED_INLINE Vec Sub8(Vec a, Vec b) { return _mm256_sub_epi8(a, b); }
  static PACKED_INLINE Vec AddsU8(Vec a, Vec b) { return _mm256_adds_epu8(a, b); }
  static PACKED_INLINE Vec SubsU8(Vec a, Vec b) { return _mm256_subs_epu8(a, b); }
  static PACKED_INLINE Vec MinU8(Vec a, Vec b) { return _mm256_min_epu8(a, b); }
  static PACKED_INLINE Vec MaxU8(Vec a, Vec b) { return _mm256_max_epu8(a, b); }
  static PACKED_INLINE Vec CmpEq8(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
  static PACKED_INLINE Vec CmpGt8(Vec a, Vec b) { return _mm256_cmpgt_epi8(a, b); }
  static PACKED_INLINE Vec Add16(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
  static PACKED_INLINE Vec Sub16(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
  static PACKED_INLINE Vec Slli16(Vec a, int n) { return _mm256_slli_epi16(a, n); }
  static PACKED_INLINE Vec Srli16(Vec a, int n) { return _mm256_srli_epi16(a, n); }
  // Unpacking and packing both work within each 128-bit half, so a pair of
  // them keeps the byte order.
  static PACKED_INLINE Vec UnpackLo8(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
  static PACKED_INLINE Vec UnpackHi8(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
  static PACKED_INLINE Vec PackUs16(Vec a, Vec b) { return _mm256_packus_epi16(a, b); }
  static PACKED_INLINE Vec LoadU(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static PACKED_INLINE void StoreU(uint8_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static PACKED_INLINE Vec Load8(const uint8_t* p) {
    return _mm256_zextsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
  static PACKED_INLINE void Store8(uint8_t* p, Vec v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
  }

  // All ones in each group whose 8 bytes are all ones.
  static PACKED_INLINE Vec WholeGroups(Vec a) { return _mm256_cmpeq_epi64(a, _mm256_set1_epi8(-1)); }
  static PACKED_INLINE bool AllZero(Vec a) { return _mm256_testz_si256(a, a) != 0; }
  // Each byte takes the one before it; the first takes the last of `previous`.
  static PACKED_INLINE Vec ShiftInLast(Vec a, Vec previous) {
    return _mm256_alignr_epi8(a, _mm256_permute2x128_si256(a, previous, 0x03), 15);
  }
  // Each group's first byte takes the last byte of the group before it, the
  // first group's the last of `previous`; the other bytes are 0.
  static PACKED_INLINE Vec LastOfPreviousGroup(Vec a, Vec previous) {
    return _mm256_srli_epi64(_mm256_alignr_epi8(a, _mm256_permute2x128_si256(a, previous, 0x03), 8), 56);
  }
};

}  // namespace

void SmoothPackedAvx2(const PlaneView& plane, uint8_t* history, const PackedThresholds& t, bool startPass) {
  packed::Sweep<Avx2Ops>(plane, history, t).Run(startPass);
}
