/*
 * Smooths one plane in place, pixel by pixel. SmoothPlain builds a smoother for a single call and
 * runs one of two passes: the start pass takes medians of the interior without reading the
 * history, while the normal pass also blends every pixel, borders included, towards the history.
 * Both share one visiting order, which is part of the result: a median reads the plane as it
 * stands, so neighbours visited earlier count with their new values. The history is only read, at
 * the plane's own pitch.
 */
#include "noisefilter/PlainSmoothing.h"

#include <algorithm>
#include <cstdlib>

namespace {

class PlainSmoother {
 public:
  PlainSmoother(const PlaneView& plane, const uint8_t* history, const NoiseKernelParams& params)
      : plane_(plane), history_(history), params_(params) {}

  void StartPass() {
    VisitInterior([this](unsigned x, unsigned y) { Pixel(x, y) = Median(x, y); }, false);
  }

  void NormalPass() {
    const unsigned last = plane_.height - 1;
    // Two columns are blended a turn, so the width has to be even.
    for (unsigned x = 0; x < plane_.width; x += 2) {
      Blend(x, 0);
      Blend(x + 1, 0);
      Blend(x, last);
      Blend(x + 1, last);
    }
    VisitInterior([this](unsigned x, unsigned y) { MedianAndBlend(x, y); }, true);
  }

 private:
  uint8_t& Pixel(unsigned x, unsigned y) { return plane_.Row(y)[x]; }
  uint8_t History(unsigned x, unsigned y) const { return history_[static_cast<size_t>(y) * plane_.pitch + x]; }

  // Rows in pairs from the top; in each pair the columns left to right, two
  // rows at once, the inner columns in 2x2 blocks. The first and last column
  // are blended in the normal pass only.
  template <typename Visit>
  void VisitInterior(Visit visit, bool blendBorderColumns) {
    const unsigned w = plane_.width;
    for (unsigned r = 1; r + 2 < plane_.height; r += 2) {
      if (blendBorderColumns) {
        Blend(0, r);
        Blend(0, r + 1);
      }
      visit(1, r);
      visit(1, r + 1);
      // With w = 8 the blocks start at 2 and 4 and cover columns 2 to 5, leaving 1 and 6 to the
      // single visits.
      for (unsigned c = 2; c + 3 < w; c += 2) {
        visit(c, r);
        visit(c + 1, r);
        visit(c, r + 1);
        visit(c + 1, r + 1);
      }
      visit(w - 2, r);
      visit(w - 2, r + 1);
      if (blendBorderColumns) {
        Blend(w - 1, r);
        Blend(w - 1, r + 1);
      }
    }
  }

  uint8_t Median(unsigned x, unsigned y) {
    static constexpr int kOffsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const int centre = Pixel(x, y);
    const int neighbours = params_.fourNeighbourMedian ? 4 : 8;
    int values[9] = {centre};
    int count = 1;
    for (int i = 0; i < neighbours; ++i) {
      const int n = Pixel(x + kOffsets[i][0], y + kOffsets[i][1]);
      if (static_cast<unsigned>(std::abs(n - centre)) < params_.medianRange) values[count++] = n;
    }
    std::sort(values, values + count);
    if (count % 2) return static_cast<uint8_t>(values[count / 2]);
    // Centre 104 with 107 as its only neighbour in range gives (104 + 107) >> 1 = 105.
    return static_cast<uint8_t>((values[count / 2 - 1] + values[count / 2]) >> 1);
  }

  void MedianAndBlend(unsigned x, unsigned y) {
    // The distance is taken before the median; Blend measures its own on what the median left.
    const unsigned d = static_cast<unsigned>(std::abs(Pixel(x, y) - History(x, y)));
    if (params_.medianMinDiff <= d && d < params_.medianMaxDiff) Pixel(x, y) = Median(x, y);
    Blend(x, y);
  }

  void Blend(unsigned x, unsigned y) {
    const int cur = Pixel(x, y);
    const int hist = History(x, y);
    const unsigned d = static_cast<unsigned>(std::abs(cur - hist));
    int result = cur;
    // With a limit of 6, 104 against 100 gives (312 + 500 + 3) >> 3 = 101, while 106 already takes
    // the even weights.
    if (d < params_.blendLimit1) {
      result = (3 * cur + 5 * hist + 3) >> 3;
    } else if (d < params_.blendLimit2) {
      result = (cur + hist) >> 1;
    } else if (d < params_.blendLimit3) {
      result = (5 * cur + 3 * hist + 3) >> 3;
    }
    Pixel(x, y) = static_cast<uint8_t>(result);
  }

  PlaneView plane_;
  const uint8_t* history_;
  const NoiseKernelParams& params_;
};

}  // namespace

void SmoothPlain(const PlaneView& plane, const uint8_t* history, const NoiseKernelParams& params, bool startPass) {
  PlainSmoother smoother(plane, history, params);
  if (startPass) {
    smoother.StartPass();
  } else {
    smoother.NormalPass();
  }
}
