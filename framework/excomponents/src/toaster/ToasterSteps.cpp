/*
 * Works out the geometry of a window that slides open, without touching a window.
 * ToasterStartPoint picks the fixed corner from which it grows, ToasterSteps turns that corner
 * into a list of bounds, and OppositeTransition gives the direction for sliding back.
 */
#include "excomponents/toaster/ToasterSteps.h"

#include <algorithm>

// The start is the corner that stays put while the window grows. With a work area of 0,0 to
// 1920,1040, a 200 by 100 window and offsets of 10, bottom right gives (1710, 1030) for up, (1710,
// 930) for down and (1910, 930) for left. On an unknown location or transition it returns false
// and leaves *start unchanged.
bool ToasterStartPoint(long location, long transition, const RECT& workArea, SIZE window, long sideOffset,
                       long edgeOffset, POINT* start) {
  if (transition < kUp || transition > kRight) return false;
  const long w = window.cx;
  const long h = window.cy;
  const long dx = sideOffset;
  const long dy = edgeOffset;
  const RECT& a = workArea;
  // Columns of the table: up; down or right; left.
  const int column = transition == kUp ? 0 : transition == kLeft ? 2 : 1;
  POINT points[3];
  switch (location) {
    case kBottomLeft:
      points[0] = {a.left + dx, a.bottom - dy};
      points[1] = {a.left + dx, a.bottom - dy - h};
      points[2] = {a.left + dx + w, a.bottom - dy - h};
      break;
    case kTopLeft:
      points[0] = {a.left + dx, a.top + dy + h};
      points[1] = {a.left + dx, a.top + dy};
      points[2] = {a.left + dx + w, a.top + dy};
      break;
    case kBottomRight:
      points[0] = {a.right - dx - w, a.bottom - dy};
      points[1] = {a.right - dx - w, a.bottom - dy - h};
      points[2] = {a.right - dx, a.bottom - dy - h};
      break;
    case kTopRight:
      points[0] = {a.right - dx - w, a.top + dy + h};
      points[1] = {a.right - dx - w, a.top + dy};
      points[2] = {a.right - dx, a.top + dy};
      break;
    case kCentre: {
      const long cx = a.left + (a.right - a.left) / 2;
      const long cy = a.top + (a.bottom - a.top) / 2;
      points[0] = {cx - w / 2, cy + h / 2};
      points[1] = {cx - w / 2, cy - h / 2};
      points[2] = {cx + w / 2, cy - h / 2};
      break;
    }
    default:
      return false;
  }
  *start = points[column];
  return true;
}

// Growth begins at zero extent and the last step takes the full size, so the division's remainder
// is not lost: 100 pixels in 3 steps give 0, 33 and 100. A count below 1 is treated as 1, which
// yields a single full-size step.
std::vector<ToasterStep> ToasterSteps(POINT start, long transition, SIZE window, long count) {
  const long n = std::max(1L, count);
  const bool vertical = transition == kUp || transition == kDown;
  const long full = vertical ? window.cy : window.cx;
  std::vector<ToasterStep> steps(static_cast<size_t>(n));
  long extent = 0;
  for (long i = 0; i < n; ++i) {
    if (i == n - 1) {
      extent = full;
    } else if (i > 0) {
      extent += full / n;
    }
    ToasterStep& step = steps[static_cast<size_t>(i)];
    step.position = start;
    step.size = vertical ? SIZE{window.cx, extent} : SIZE{extent, window.cy};
    // Up and left move the origin back by the extent, keeping the bottom or right edge still. Down
    // and right grow from an unmoved origin.
    if (transition == kUp) step.position.y -= extent;
    if (transition == kLeft) step.position.x -= extent;
  }
  return steps;
}

long OppositeTransition(long transition) {
  switch (transition) {
    case kUp:
      return kDown;
    case kDown:
      return kUp;
    case kLeft:
      return kRight;
    case kRight:
      return kLeft;
    default:
      return transition;
  }
}
