// The vector form of the packed path. A group's first pixel reads its left
// neighbour as the group before it left it, so the groups of one row are taken
// in order; two rows run side by side instead, the lower one a group behind,
// since a group needs only the group above it finished.
#include <emmintrin.h>

#include "noisefilter/PackedSmoothing.h"

namespace {

// Vectors passed between functions that are not inlined go through memory on
// x64 Windows; every helper of the inner loops is inlined.
#define ALWAYS_INLINE inline __attribute__((always_inline))

ALWAYS_INLINE __m128i AbsDiff(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }

// All ones in each byte not above the limit.
ALWAYS_INLINE __m128i AtMost(__m128i v, __m128i limit) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(v, limit), _mm_setzero_si128());
}

ALWAYS_INLINE __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

ALWAYS_INLINE __m128i Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

ALWAYS_INLINE __m128i LoadPair(const uint8_t* low, const uint8_t* high) { return _mm_unpacklo_epi64(Load8(low), Load8(high)); }

// Median of the centre and the neighbours within range. A neighbour left out
// counts as 0, which sorts below every candidate; the middle candidates are
// then picked from the top of the five sorted values by how many were left out.
ALWAYS_INLINE __m128i PackedMedian(__m128i c, __m128i left, __m128i right, __m128i up, __m128i down, __m128i range) {
  const __m128i inLeft = AtMost(AbsDiff(left, c), range);
  const __m128i inRight = AtMost(AbsDiff(right, c), range);
  const __m128i inUp = AtMost(AbsDiff(up, c), range);
  const __m128i inDown = AtMost(AbsDiff(down, c), range);
  const __m128i a = _mm_and_si128(inLeft, left);
  const __m128i b = _mm_and_si128(inRight, right);
  const __m128i e = _mm_and_si128(inUp, up);
  const __m128i f = _mm_and_si128(inDown, down);

  // Sorting network of the four neighbours; the smallest is never needed.
  const __m128i minAB = _mm_min_epu8(a, b), maxAB = _mm_max_epu8(a, b);
  const __m128i minEF = _mm_min_epu8(e, f), maxEF = _mm_max_epu8(e, f);
  const __m128i n3 = _mm_max_epu8(maxAB, maxEF);
  const __m128i lowMid = _mm_max_epu8(minAB, minEF), highMid = _mm_min_epu8(maxAB, maxEF);
  const __m128i n1 = _mm_min_epu8(lowMid, highMid), n2 = _mm_max_epu8(lowMid, highMid);

  // The three largest of the five values once the centre joins them.
  const __m128i s2 = _mm_max_epu8(n1, _mm_min_epu8(c, n2));
  const __m128i s3 = _mm_max_epu8(n2, _mm_min_epu8(c, n3));
  const __m128i s4 = _mm_max_epu8(n3, c);

  const __m128i included =
      _mm_sub_epi8(_mm_setzero_si128(),
                   _mm_add_epi8(_mm_add_epi8(inLeft, inRight), _mm_add_epi8(inUp, inDown)));
  const __m128i leftOut1 = _mm_cmpgt_epi8(_mm_set1_epi8(4), included);
  const __m128i leftOut2 = _mm_cmpgt_epi8(_mm_set1_epi8(3), included);
  const __m128i leftOut3 = _mm_cmpgt_epi8(_mm_set1_epi8(2), included);
  const __m128i leftOut4 = _mm_cmpgt_epi8(_mm_set1_epi8(1), included);
  const __m128i lower =
      _mm_max_epu8(s2, _mm_max_epu8(_mm_and_si128(leftOut2, s3), _mm_and_si128(leftOut4, s4)));
  const __m128i upper =
      _mm_max_epu8(s2, _mm_max_epu8(_mm_and_si128(leftOut1, s3), _mm_and_si128(leftOut3, s4)));

  // Floor of the mean; the mask keeps each byte's halving apart from its neighbour's.
  const __m128i halfXor = _mm_and_si128(_mm_srli_epi16(_mm_xor_si128(lower, upper), 1), _mm_set1_epi8(127));
  return _mm_add_epi8(_mm_and_si128(lower, upper), halfXor);
}

// Byte lanes of group `group` that a median may replace: not the plane's first
// or last column, nor the bytes past its width.
ALWAYS_INLINE uint64_t ReplaceableLanes(unsigned group, unsigned width) {
  uint64_t lanes = ~0ull;
  if (group == 0) lanes &= ~0xFFull;
  const unsigned x0 = group * 8;
  if (x0 + 8 >= width) {
    const unsigned kept = width - 1 > x0 ? width - 1 - x0 : 0;
    if (kept < 8) lanes &= (1ull << (8 * kept)) - 1;
  }
  return lanes;
}

struct GroupAt {
  uint8_t* pixels;
  const uint8_t* hist;
  size_t pitch;
  unsigned group;
};

// One step of the sweep: a group of the upper row in the low half and, when
// given, a group of the lower row in the high half. A missing half reads the
// other's memory and is neither replaced nor stored.
ALWAYS_INLINE void SmoothGroups(const GroupAt& low, const GroupAt* high, unsigned width, __m128i minDiff, __m128i range) {
  const GroupAt& other = high ? *high : low;
  const __m128i c = LoadPair(low.pixels, other.pixels);
  const __m128i left = LoadPair(low.pixels - 1, other.pixels - 1);
  const __m128i right = LoadPair(low.pixels + 1, other.pixels + 1);
  const __m128i up = LoadPair(low.pixels - low.pitch, other.pixels - other.pitch);
  const __m128i down = LoadPair(low.pixels + low.pitch, other.pixels + other.pitch);
  const __m128i hist = LoadPair(low.hist, other.hist);

  const int quiet = _mm_movemask_epi8(AtMost(AbsDiff(c, hist), minDiff));
  const uint64_t lowLanes = (quiet & 0xFF) != 0xFF ? ReplaceableLanes(low.group, width) : 0;
  const uint64_t highLanes = high && (quiet >> 8) != 0xFF ? ReplaceableLanes(high->group, width) : 0;
  if ((lowLanes | highLanes) == 0) return;
  const __m128i replace = _mm_set_epi64x(static_cast<long long>(highLanes), static_cast<long long>(lowLanes));
  const __m128i result = Select(replace, PackedMedian(c, left, right, up, down, range), c);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(low.pixels), result);
  if (high) _mm_storel_epi64(reinterpret_cast<__m128i*>(high->pixels), _mm_unpackhi_epi64(result, result));
}

ALWAYS_INLINE GroupAt GroupOf(const PlaneView& plane, const uint8_t* history, unsigned y, unsigned group) {
  const size_t offset = static_cast<size_t>(y) * plane.pitch + group * 8;
  return {plane.pixels + offset, history + offset, plane.pitch, group};
}

void NeighbourhoodPass(const PlaneView& plane, const uint8_t* history, const PackedThresholds& t) {
  const __m128i minDiff = _mm_set1_epi8(static_cast<char>(t.medianMinDiff));
  const __m128i range = _mm_set1_epi8(static_cast<char>(t.medianRange));
  const unsigned groups = (plane.width + 7) / 8;
  for (unsigned y = 1; y + 1 < plane.height; y += 2) {
    if (y + 2 < plane.height) {
      // The lower row runs one group behind the upper one.
      SmoothGroups(GroupOf(plane, history, y, 0), nullptr, plane.width, minDiff, range);
      for (unsigned g = 1; g < groups; ++g) {
        const GroupAt lower = GroupOf(plane, history, y + 1, g - 1);
        SmoothGroups(GroupOf(plane, history, y, g), &lower, plane.width, minDiff, range);
      }
      SmoothGroups(GroupOf(plane, history, y + 1, groups - 1), nullptr, plane.width, minDiff, range);
    } else {
      for (unsigned g = 0; g < groups; ++g) {
        SmoothGroups(GroupOf(plane, history, y, g), nullptr, plane.width, minDiff, range);
      }
    }
  }
}

struct BlendLimits {
  __m128i limit1, limit2, limit3;
};

// Sums in 16 bits: 4(c+h) -/+ (c-h) gives 3c+5h and 5c+3h, the 48/80 and
// 80/48 weights in eighths.
ALWAYS_INLINE __m128i PackedBlend(__m128i c, __m128i h, const BlendLimits& limits) {
  const __m128i zero = _mm_setzero_si128();
  __m128i blended[3][2];
  for (int half = 0; half < 2; ++half) {
    const __m128i c16 = half ? _mm_unpackhi_epi8(c, zero) : _mm_unpacklo_epi8(c, zero);
    const __m128i h16 = half ? _mm_unpackhi_epi8(h, zero) : _mm_unpacklo_epi8(h, zero);
    const __m128i sum = _mm_add_epi16(c16, h16);
    const __m128i diff = _mm_sub_epi16(c16, h16);
    const __m128i sum4 = _mm_slli_epi16(sum, 2);
    blended[0][half] = _mm_srli_epi16(_mm_sub_epi16(sum4, diff), 3);
    blended[1][half] = _mm_srli_epi16(sum, 1);
    blended[2][half] = _mm_srli_epi16(_mm_add_epi16(sum4, diff), 3);
  }
  const __m128i d = AbsDiff(c, h);
  __m128i result = Select(AtMost(d, limits.limit3), _mm_packus_epi16(blended[2][0], blended[2][1]), c);
  result = Select(AtMost(d, limits.limit2), _mm_packus_epi16(blended[1][0], blended[1][1]), result);
  return Select(AtMost(d, limits.limit1), _mm_packus_epi16(blended[0][0], blended[0][1]), result);
}

void BlendPass(const PlaneView& plane, uint8_t* history, const PackedThresholds& t) {
  const BlendLimits limits{_mm_set1_epi8(static_cast<char>(t.blendLimit1)),
                           _mm_set1_epi8(static_cast<char>(t.blendLimit2)),
                           _mm_set1_epi8(static_cast<char>(t.blendLimit3))};
  const unsigned groupedWidth = (plane.width + 7) & ~7u;
  for (unsigned y = 0; y < plane.height; ++y) {
    uint8_t* row = plane.Row(y);
    uint8_t* hist = history + static_cast<size_t>(y) * plane.pitch;
    unsigned x = 0;
    for (; x + 16 <= groupedWidth; x += 16) {
      const __m128i result = PackedBlend(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(hist + x)), limits);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), result);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(hist + x), result);
    }
    if (x < groupedWidth) {
      const __m128i result = PackedBlend(Load8(row + x), Load8(hist + x), limits);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), result);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(hist + x), result);
    }
  }
}

}  // namespace

void SmoothPackedSse2(const PlaneView& plane, uint8_t* history, const PackedThresholds& t, bool startPass) {
  NeighbourhoodPass(plane, history, t);
  if (!startPass) BlendPass(plane, history, t);
}
