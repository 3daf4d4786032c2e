/*
 * Works out a scroll bar's layout along one axis and converts between scroll positions and pixels.
 * The track is what the end buttons leave free, and the thumb takes the page's share of it.
 * GetZones goes from position to rectangles, PositionFromThumb back from a moved thumb to a
 * position within limits.
 */
#include "app/ScrollGeometry.h"

#include <algorithm>

#include "app/ViewNumbers.h"

namespace {
constexpr int kLeastThumb = 12;
}  // namespace

int ScrollGeometry::TrackLength() const { return (End() - Start()) - startButtonLength - endButtonLength; }

int ScrollGeometry::ThumbLength() const {
  // Without a range there is nothing to show a share of (and nothing to
  // divide by).
  if (range == 0) return 0;
  const int track = std::max(TrackLength(), 0);
  const int share = TruncateToInt(track * (static_cast<double>(page) / range));
  // The track has the last word over the least size. With track 200 and range 100, page 25 gives
  // 50 and page 2 gives 12 instead of 4; a track of 8 gives 8.
  return std::min(std::max(kLeastThumb, share), track);
}

int ScrollGeometry::ThumbOffset(int p) const {
  const int spare = range - page;
  // Page equals range, so there is nowhere to scroll and the division must not happen.
  if (spare == 0) return 0;
  // With track 200, thumb 50, range 100 and page 25, position 30 lies at 30 * 150 / 75 = 60.
  return TruncateToInt(p * (static_cast<double>(TrackLength() - ThumbLength()) / spare));
}

int ScrollGeometry::PositionFromOffset(int offset) const {
  const int free = TrackLength() - ThumbLength();
  if (free == 0) return 0;
  return TruncateToInt(offset * (static_cast<double>(range - page) / free));
}

int ScrollGeometry::Limited(int value) const {
  // Summed in 64 bits so that a huge value cannot overflow. When the page exceeds the range, the
  // limit is negative and the next line makes it 0.
  if (static_cast<long long>(page) + value > range) value = range - page;
  return std::max(value, 0);
}

RECT ScrollGeometry::Span(int start, int end) const {
  return vertical ? RECT{bar.left, start, bar.right, end} : RECT{start, bar.top, end, bar.bottom};
}

ScrollGeometry::Zones ScrollGeometry::GetZones() const {
  const int trackStart = Start() + startButtonLength, trackEnd = End() - endButtonLength;
  const int thumbStart = trackStart + (range == 0 ? 0 : ThumbOffset(position));
  const int thumbEnd = thumbStart + ThumbLength();
  Zones zones;
  zones.startButton = Span(Start(), trackStart);
  zones.endButton = Span(trackEnd, End());
  zones.thumb = Span(thumbStart, thumbEnd);
  zones.pageBefore = Span(trackStart, thumbStart);
  zones.pageAfter = Span(thumbEnd, trackEnd);
  zones.track = Span(trackStart, trackEnd);
  return zones;
}

int ScrollGeometry::PositionFromThumb(const RECT& thumb) const {
  const int offset = (vertical ? thumb.top : thumb.left) - (Start() + startButtonLength);
  return Limited(PositionFromOffset(offset));
}
