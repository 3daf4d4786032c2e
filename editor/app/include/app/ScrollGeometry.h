#pragma once
// The zones of a scroll bar: its buttons, the track, the thumb and the page
// areas either side of the thumb, and the positions they stand for. All
// zeros when made.
#include <windows.h>

struct ScrollGeometry {
  RECT bar{};
  int vertical = 0;
  int startButtonLength = 0;
  int endButtonLength = 0;
  int page = 0;
  int range = 0;
  int lineStep = 0;
  int position = 0;

  struct Zones {
    RECT startButton, pageBefore, thumb, pageAfter, endButton, track;
  };

  int TrackLength() const;
  // At least 12 pixels and never longer than the track; empty without a
  // range.
  int ThumbLength() const;
  int ThumbOffset(int position) const;
  int PositionFromOffset(int offset) const;
  // Within 0 and range - page (0 wins when the page is the larger).
  int Limited(int position) const;
  void SetPosition(int value) { position = Limited(value); }
  Zones GetZones() const;
  int PositionFromThumb(const RECT& thumb) const;
  // The rectangle from `start` to `end` along the bar, across its whole
  // width.
  RECT Span(int start, int end) const;
  // The coordinate along the bar of a point, and the bar's extent across.
  int Along(POINT point) const { return vertical ? point.y : point.x; }
  int Across(POINT point) const { return vertical ? point.x : point.y; }
  int Start() const { return vertical ? bar.top : bar.left; }
  int End() const { return vertical ? bar.bottom : bar.right; }
  int CrossStart() const { return vertical ? bar.left : bar.top; }
  int CrossEnd() const { return vertical ? bar.right : bar.bottom; }
};

// Whether `point` lies in `rect`, right and bottom edges outside.
inline bool Holds(const RECT& rect, POINT point) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}
