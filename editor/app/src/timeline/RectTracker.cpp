/*
 * Draws a selection rectangle with up to eight handles and an outline that leaves gaps for them.
 * Setters that affect the geometry recompute handles_, and an empty rect there means a hidden
 * handle, which both drawing steps respect. Handles are numbered row by row from the top left,
 * with no middle one: 0 to 2 on top, 3 and 4 at the sides, 5 to 7 below. The outline is drawn with
 * a pen or filled from a PatternBrush, whose origin can be shifted to move the pattern.
 */
#include "app/RectTracker.h"

#include <initializer_list>

namespace {

DWORD RunningPlatformId() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof(version);
  // A failed query gives 0, which leads Make to the hatch brush.
  return GetVersionExA(&version) ? version.dwPlatformId : 0;
}
}  // namespace

PatternBrush::~PatternBrush() {
  if (brush_) DeleteObject(brush_);
}

void PatternBrush::Make(HBITMAP pattern) { Make(pattern, RunningPlatformId()); }

void PatternBrush::Make(HBITMAP pattern, DWORD platformId) {
  if (brush_) DeleteObject(brush_);
  brush_ = nullptr;
  BITMAP info{};
  // The bitmap is used only on the NT platform. Its size becomes the period by which Shift wraps
  // the origin.
  if (pattern && platformId == VER_PLATFORM_WIN32_NT && GetObjectA(pattern, sizeof(info), &info)) {
    brush_ = CreatePatternBrush(pattern);
    period_ = SIZE{info.bmWidth, info.bmHeight};
  }
  // Also reached when the pattern brush could not be created; the period is then replaced to suit
  // the hatch.
  if (!brush_) {
    brush_ = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    period_ = SIZE{8, 8};
  }
}

void PatternBrush::Fill(XQVDC& dc, int x1, int y1, int x2, int y2) const {
  if (!brush_ || !dc.GetHandle()) return;
  UnrealizeObject(brush_);
  POINT previous{};
  SetBrushOrgEx(dc.GetHandle(), origin_.x, origin_.y, &previous);
  // The end coordinates are inclusive while FillRect leaves out right and bottom, so y1 = y2 fills
  // a line one pixel high.
  dc.FillRect(RECT{x1, y1, x2 + 1, y2 + 1}, brush_);
  SetBrushOrgEx(dc.GetHandle(), previous.x, previous.y, nullptr);
}

void PatternBrush::Shift(int dx, int dy) {
  // A shift back wraps to the period's far end, not below 0.
  auto wrap = [](LONG value, LONG period) { return period > 0 ? ((value % period) + period) % period : value; };
  // With period 8, origin 1 and a shift of -3, the sum -2 becomes 6.
  origin_.x = wrap(origin_.x + dx, period_.cx);
  origin_.y = wrap(origin_.y + dy, period_.cy);
}

void RectTracker::SetRect(const RECT& rect) {
  rect_ = rect;
  ComputeHandles();
}

void RectTracker::SetHandleSize(int width, int height) {
  handleWidth_ = width;
  handleHeight_ = height;
  ComputeHandles();
}

void RectTracker::SetEnabled(int index, bool enabled) {
  if (index < 0 || index >= kIndexCount) return;
  enabled_[index] = enabled;
  ComputeHandles();
}

void RectTracker::SetPatterned(bool on, HBITMAP pattern) {
  patterned_ = on;
  // Switching on rebuilds the brush from the given bitmap; switching off keeps the old brush
  // unused.
  if (on) pattern_.Make(pattern);
}

void RectTracker::SetColors(const CQVColor& outline, const CQVColor& handle) {
  outlineColor_ = outline;
  handleColor_ = handle;
}

void RectTracker::ComputeHandles() {
  // The two halves add up to the full size when it is odd: 7 splits into 3 and 4, and the handle
  // spans c - 3 up to, not including, c + 4.
  const int hw1 = handleWidth_ / 2, hw2 = handleWidth_ - hw1;
  const int hh1 = handleHeight_ / 2, hh2 = handleHeight_ - hh1;
  const int cx = (rect_.left + rect_.right) / 2, cy = (rect_.top + rect_.bottom) / 2;
  // Right and bottom lie outside the rect, so its last pixel is one less.
  const int xr = rect_.right - 1, yb = rect_.bottom - 1;
  const POINT centres[kHandleCount] = {{rect_.left, rect_.top}, {cx, rect_.top}, {xr, rect_.top}, {rect_.left, cy},
                                       {xr, cy},     {rect_.left, yb},  {cx, yb},     {xr, yb}};
  for (int k = 0; k < kHandleCount; ++k) {
    const POINT c = centres[k];
    handles_[k] = enabled_[kFirstHandle + k] ? RECT{c.x - hw1, c.y - hh1, c.x + hw2, c.y + hh2} : RECT{};
  }
  // A centre handle goes when its two end handles leave it no room.
  struct Between {
    int centre, first, last;
    bool horizontal;
  };
  // Each row names a centre handle, the two end handles on its side, and whether that side is
  // horizontal.
  for (const Between& b : {Between{1, 0, 2, true}, Between{3, 0, 5, false}, Between{6, 5, 7, true},
                           Between{4, 2, 7, false}}) {
    const RECT &first = handles_[b.first], &last = handles_[b.last], &centre = handles_[b.centre];
    // With an end handle hidden, the centre one stays whatever the room.
    if (IsRectEmpty(&first) || IsRectEmpty(&last)) continue;
    // The 2 keeps a pixel free on either side. With handles of 7 and a rect from 0 to 16, the end
    // handles leave 12 - 4 - 2 = 6, so the centre one is hidden; at 24 the room is 14 and it
    // stays.
    const int room = b.horizontal ? last.left - first.right - 2 : last.top - first.bottom - 2;
    const int size = b.horizontal ? centre.right - centre.left : centre.bottom - centre.top;
    if (room < size) handles_[b.centre] = RECT{};
  }
}

void RectTracker::Draw(XQVDC& dc) const {
  const int oldBackground = dc.SetBackgroundMode(inverting_ ? kQVTransparent : kQVOpaque);
  const int oldMix = inverting_ ? dc.SetMixMode(kQVMixInvert) : 0;
  if (outline_) DrawOutline(dc);
  DrawHandles(dc);
  if (inverting_) dc.SetMixMode(oldMix);
  dc.SetBackgroundMode(oldBackground);
}

void RectTracker::DrawOutline(XQVDC& dc) const {
  CQVPen pen(inverting_ ? CQVColor(255, 255, 255) : outlineColor_, 1, kQVPenSolid);
  const HPEN oldPen = dc.SetPen(pen);
  const int hw1 = handleWidth_ / 2, hw2 = handleWidth_ - hw1;
  const int hh1 = handleHeight_ / 2, hh2 = handleHeight_ - hh1;
  const int cx = (rect_.left + rect_.right) / 2, cy = (rect_.top + rect_.bottom) / 2;
  const int xr = rect_.right - 1, yb = rect_.bottom - 1;
  // Horizontal edges at `y`, broken around the centre handle when it shows.
  auto horizontal = [&](int y, int centre) {
    if (IsRectEmpty(&handles_[centre])) {
      // Starts just past the corner handle and ends just before the next: with handles of 7 and a
      // rect from 0 to 100, x runs from 4 to 95. The corner gaps are left even when those handles
      // are disabled.
      DrawSegment(dc, rect_.left + hw2, y, xr - hw1 - 1, y);
    } else {
      DrawSegment(dc, rect_.left + hw2, y, cx - hw1 - 1, y);
      DrawSegment(dc, cx + hw2, y, xr - hw1 - 1, y);
    }
  };
  auto vertical = [&](int x, int centre) {
    if (IsRectEmpty(&handles_[centre])) {
      DrawSegment(dc, x, rect_.top + hh2, x, yb - hh1 - 1);
    } else {
      DrawSegment(dc, x, rect_.top + hh2, x, cy - hh1 - 1);
      DrawSegment(dc, x, cy + hh2, x, yb - hh1 - 1);
    }
  };
  horizontal(rect_.top, 1);
  horizontal(yb, 6);
  vertical(rect_.left, 3);
  vertical(xr, 4);
  // The old pen goes back before the local one is destroyed, since GDI should not delete a pen
  // still selected.
  dc.SetPen(oldPen);
}

void RectTracker::DrawSegment(XQVDC& dc, int x1, int y1, int x2, int y2) const {
  // On a small rect the gaps overlap and the ends swap places; such a segment is dropped.
  if (x2 < x1 || y2 < y1) return;
  if (patterned_) {
    pattern_.Fill(dc, x1, y1, x2, y2);
    return;
  }
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

void RectTracker::DrawHandles(XQVDC& dc) const {
  CQVPen pen(outlineColor_, 1, kQVPenSolid);
  CQVBrush brush(handleColor_);
  const HPEN oldPen = dc.SetPen(pen);
  const HBRUSH oldBrush = dc.SetBrush(brush);
  for (const RECT& h : handles_) {
    if (IsRectEmpty(&h)) continue;
    if (!inverting_) {
      dc.Rectangle(h);
      continue;
    }
    // The inverted frame is made of segments that share no pixel, because inverting one twice
    // would restore it.
    dc.MoveTo(h.left, h.top);
    dc.LineTo(h.right - 1, h.top);
    // At height 1 the top line is already the whole handle.
    if (h.bottom - h.top < 2) continue;
    dc.MoveTo(h.left, h.top + 1);
    dc.LineTo(h.left, h.bottom - 1);
    // At width 1 the right side would be the left side again.
    if (h.right - h.left > 1) {
      dc.MoveTo(h.right - 1, h.top + 1);
      dc.LineTo(h.right - 1, h.bottom - 1);
    }
    // The bottom line covers only the pixels between the two sides, and at width 2 there are none.
    if (h.right - h.left > 2) {
      dc.MoveTo(h.left + 1, h.bottom - 1);
      dc.LineTo(h.right - 2, h.bottom - 1);
    }
  }
  dc.SetBrush(oldBrush);
  dc.SetPen(oldPen);
}
