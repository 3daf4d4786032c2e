/*
 * Overwrites the outer luma and chroma lines at the top, left and bottom of a frame with copies of
 * their inner neighbours; the right edge is left alone. Each edge carries its own state from frame
 * to frame: undecided still allows two luma lines to be replaced, repairing limits that to one,
 * and given up skips the edge. The choice rests on brightness and on differences between
 * neighbouring lines, measured before that edge is copied. The edges run in turn on the same
 * pixels, so the later ones measure what the earlier ones wrote.
 */
#include "noisefilter/EdgeLineRepair.h"

#include <cstdlib>
#include <cstring>

namespace {

int64_t RowDifference(const uint8_t* a, const uint8_t* b, unsigned width) {
  int64_t sum = 0;
  for (unsigned x = 0; x < width; ++x) sum += std::abs(a[x] - b[x]);
  return sum;
}

int64_t RowSum(const uint8_t* row, unsigned width) {
  int64_t sum = 0;
  for (unsigned x = 0; x < width; ++x) sum += row[x];
  return sum;
}

void CopyRow(const PlaneView& plane, unsigned to, unsigned from) {
  std::memcpy(plane.Row(to), plane.Row(from), plane.width);
}

void CopyColumn(const PlaneView& plane, unsigned to, unsigned from) {
  for (unsigned y = 0; y < plane.height; ++y) plane.Row(y)[to] = plane.Row(y)[from];
}

void RepairTop(const FrameView& frame, uint32_t& state) {
  const PlaneView luma = frame.Luma();
  const unsigned w = luma.width;
  const int64_t a = RowDifference(luma.Row(0), luma.Row(1), w);
  const int64_t b = RowDifference(luma.Row(1), luma.Row(2), w);
  const int64_t c = RowDifference(luma.Row(2), luma.Row(3), w);
  const int64_t d = RowSum(luma.Row(0), w);
  const int64_t e = RowSum(luma.Row(2), w);
  // Sums over a row are compared with limits scaled by its width, so this one stands for an
  // average of 4 levels per pixel: 2880 for 720 pixels.
  const int64_t t = 4 * int64_t{w};
  if (std::llabs(a - b) < t && std::llabs(c - b) < t && d > e && e > 150 * int64_t{w}) {
    state = kEdgeGivenUp;
  } else if (state == kEdgeUndecided && std::llabs(c - b) >= t) {
    // Both outer luma rows come from row 2, but one chroma row is enough because it spans two luma
    // rows. The state stays undecided, so the next frame can take this branch again.
    CopyRow(luma, 0, 2);
    CopyRow(luma, 1, 2);
    CopyRow(frame.Cb(), 0, 1);
    CopyRow(frame.Cr(), 0, 1);
  } else {
    CopyRow(luma, 0, 1);
    CopyRow(frame.Cb(), 0, 1);
    CopyRow(frame.Cr(), 0, 1);
    state = kEdgeRepairing;
  }
}

void RepairLeft(const FrameView& frame, uint32_t& state) {
  const PlaneView luma = frame.Luma();
  const unsigned h = luma.height;
  int64_t a = 0, b = 0, c = 0, s = 0;
  unsigned bright = 0;
  for (unsigned y = 0; y < h; ++y) {
    const uint8_t* row = luma.Row(y);
    a += std::abs(row[0] - row[1]);
    b += std::abs(row[1] - row[2]);
    c += std::abs(row[3] - row[2]);
    s += row[1];
    // With row[0] at 160, a row[2] of 169 still counts as bright and 170 does not.
    if (row[0] > 150 && row[2] < row[0] + 10) ++bright;
  }
  if (bright > h / 8) {
    state = kEdgeGivenUp;
  } else if (state == kEdgeUndecided && std::llabs(c - b) >= 4 * int64_t{h} && std::llabs(a - b) < 20 * int64_t{h}) {
    CopyColumn(luma, 0, 2);
    CopyColumn(luma, 1, 2);
    CopyColumn(frame.Cb(), 0, 1);
    CopyColumn(frame.Cr(), 0, 1);
  } else {
    CopyColumn(luma, 0, 1);
    CopyColumn(frame.Cb(), 0, 1);
    CopyColumn(frame.Cr(), 0, 1);
    // A darker frame leaves the state undecided, unlike the top edge, which settles on repairing
    // whenever it gets this far.
    if (s > 150 * int64_t{h}) state = kEdgeRepairing;
  }
}

void RepairBottom(const FrameView& frame, uint32_t& state) {
  const PlaneView luma = frame.Luma();
  const unsigned w = luma.width;
  const unsigned last = luma.height - 1;
  const int64_t a = RowDifference(luma.Row(last), luma.Row(last - 1), w);
  const int64_t b = RowDifference(luma.Row(last - 1), luma.Row(last - 2), w);
  const int64_t c = RowDifference(luma.Row(last - 3), luma.Row(last - 2), w);
  const int64_t s = RowSum(luma.Row(last - 1), w);
  unsigned bright = 0;
  for (unsigned x = 0; x < w; ++x) {
    if (luma.Row(last)[x] > 150 && luma.Row(last - 2)[x] < luma.Row(last)[x] + 10) ++bright;
  }
  const unsigned chromaLast = frame.Cb().height - 1;
  if (bright > w / 8) {
    state = kEdgeGivenUp;
  } else if (state == kEdgeUndecided && std::llabs(c - b) >= 4 * int64_t{w} && std::llabs(a - b) < 20 * int64_t{w}) {
    CopyRow(luma, last, last - 2);
    CopyRow(luma, last - 1, last - 2);
    CopyRow(frame.Cb(), chromaLast, chromaLast - 1);
    CopyRow(frame.Cr(), chromaLast, chromaLast - 1);
  } else {
    CopyRow(luma, last, last - 1);
    CopyRow(frame.Cb(), chromaLast, chromaLast - 1);
    CopyRow(frame.Cr(), chromaLast, chromaLast - 1);
    if (s > 150 * int64_t{w}) state = kEdgeRepairing;
  }
}

}  // namespace

void RepairEdgeLines(const FrameView& frame, EdgeStates& states) {
  if (states.top != kEdgeGivenUp) RepairTop(frame, states.top);
  if (states.left != kEdgeGivenUp) RepairLeft(frame, states.left);
  if (states.bottom != kEdgeGivenUp) RepairBottom(frame, states.bottom);
}
