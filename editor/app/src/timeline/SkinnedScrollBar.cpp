/*
 * Runs a scroll bar that is drawn from a ScrollSkin and writes its position as the pointer works
 * it. While idle, OnPointer sends points to Press, which fixes state_ once a zone is hit; later
 * points go to Move, and both change the position through Write. While a button or page zone is
 * held, RepeatStep goes on stepping from the last pointer point. OnUpdate returns to kIdle once
 * pointerHeld is false, and only then can another zone be taken. Pointer handling, repeat steps
 * and Paint each take a fresh Geometry.
 */
#include "app/SkinnedScrollBar.h"

#include <algorithm>
#include <new>

namespace {
constexpr int kRepeatInterval = 100;
constexpr int kRepeatTimerFlag = 1;
// How far across the bar the pointer may stray before a thumb drag snaps back.
constexpr int kThumbDragSlack = 10;

enum Fill { kOnce, kFromStart, kFromEnd };

}  // namespace

SkinnedScrollBar::SkinnedScrollBar() {
  repeatGate_.Connect(&repeat_);
  repeatGate_.Connect(this);
  repeatTimer_.running.PointAt(&repeatGate_);
  repeatTimer_.SetTimer(kRepeatInterval, kRepeatTimerFlag);
  repeatTimer_.BindElapsed(&tick_);
}

HRESULT SkinnedScrollBar::SetSkin(bool vertical, std::unique_ptr<CQVBitmapImage> bitmap) {
  if (!skin_) {
    skin_.reset(new (std::nothrow) ScrollSkin);
    if (!skin_) return E_OUTOFMEMORY;
  }
  vertical_ = vertical;
  const HRESULT hr = skin_->Load(vertical, std::move(bitmap));
  // Signalled after a failed load too, because Load has already dropped the previous skin by then.
  Changed();
  return hr;
}

void SkinnedScrollBar::SetLineStep(int step) {
  lineStep_ = step;
  Changed();
}

ScrollGeometry SkinnedScrollBar::Geometry() const {
  ScrollGeometry g;
  g.bar = rect.GetValue();
  g.page = page.GetValue();
  // Paint does not read enabled itself; a disabled bar reaches it as a range of 0 in the geometry.
  g.range = enabled.GetValue() ? range.GetValue() : 0;
  g.lineStep = lineStep_;
  g.position = position.GetValue();
  g.vertical = vertical_;
  if (skin_ && skin_->IsLoaded()) {
    const RECT start = skin_->Tile(ScrollSkin::kNormal, ScrollSkin::kStartButton);
    const RECT end = skin_->Tile(ScrollSkin::kNormal, ScrollSkin::kEndButton);
    g.startButtonLength = g.vertical ? start.bottom - start.top : start.right - start.left;
    g.endButtonLength = g.vertical ? end.bottom - end.top : end.right - end.left;
  }
  return g;
}

void SkinnedScrollBar::OnPointer(POINT point) {
  // Kept even when the point is then ignored, since RepeatStep tests the page zones against it
  // between pointer events.
  pointer_.last = point;
  if (!enabled.GetValue() || !active.GetValue()) return;
  const ScrollGeometry geometry = Geometry();
  if (state_ == kIdle) {
    Press(point, geometry);
  } else {
    Move(point, geometry);
  }
}

void SkinnedScrollBar::Press(POINT point, const ScrollGeometry& g) {
  const ScrollGeometry::Zones zones = g.GetZones();
  struct Zone {
    const RECT& area;
    int state;
    int flag;
  };
  const Zone order[] = {{zones.startButton, kStartButton, kStartPressed},
                        {zones.pageBefore, kPageBefore, kBeforePressed},
                        {zones.thumb, kThumb, kThumbPressed},
                        {zones.pageAfter, kPageAfter, kAfterPressed},
                        {zones.endButton, kEndButton, kEndPressed}};
  // The first zone holding the point wins. A point in none leaves state_ at kIdle, so the next
  // point is tried as a press again, and sliding onto a part with the pointer held still takes it.
  for (const Zone& zone : order) {
    if (!Holds(zone.area, point)) continue;
    state_ = zone.state;
    pressed_ = zone.flag;
    Changed();
    switch (state_) {
      case kThumb:
        // With the thumb starting at 60 and the press at 72 the offset is 12; a later point at 100
        // then asks for a thumb start of 88, so the thumb keeps its place under the pointer.
        grabOffset_ = g.Along(point) - g.Along(POINT{zones.thumb.left, zones.thumb.top});
        dragStartPosition_ = g.position;
        return;
      case kStartButton:
        Write(g, g.position - g.lineStep);
        break;
      case kPageBefore:
        Write(g, g.position - g.page);
        break;
      case kPageAfter:
        Write(g, g.position + g.page);
        break;
      case kEndButton:
        Write(g, g.position + g.lineStep);
        break;
    }
    // The first step was already written above; the repeat only adds the following ones. The thumb
    // case has returned by now and does not repeat.
    SetRepeat(true);
    return;
  }
}

RECT SkinnedScrollBar::HeldZone(const ScrollGeometry::Zones& zones) const {
  switch (state_) {
    case kStartButton:
      return zones.startButton;
    case kPageBefore:
      return zones.pageBefore;
    case kPageAfter:
      return zones.pageAfter;
    case kEndButton:
      return zones.endButton;
  }
  return RECT{};
}

void SkinnedScrollBar::Move(POINT point, const ScrollGeometry& g) {
  const ScrollGeometry::Zones zones = g.GetZones();
  if (state_ != kThumb) {
    const bool inside = Holds(HeldZone(zones), point);
    const int held = state_ == kStartButton  ? kStartPressed
                     : state_ == kPageBefore ? kBeforePressed
                     : state_ == kPageAfter  ? kAfterPressed
                                             : kEndPressed;
    // Acts only when the pointer crosses the edge of the held zone. Leaving clears the pressed
    // look and stops the repeat but keeps state_, so coming back resumes the same part and no
    // other part can take over.
    if (inside == ((pressed_ & held) != 0)) return;
    pressed_ = inside ? held : 0;
    SetRepeat(inside);
    Changed();
    return;
  }
  // Along the bar there is no slack, only across it. Leaving this area puts back the position from
  // the press, yet the drag stays alive, so returning picks the thumb up again.
  const bool onBar = g.CrossStart() - kThumbDragSlack <= g.Across(point) &&
                    g.Across(point) < g.CrossEnd() + kThumbDragSlack && g.Start() <= g.Along(point) &&
                    g.Along(point) < g.End();
  Changed();
  if (!onBar) {
    Write(g, dragStartPosition_);
    return;
  }
  const int thumbStart = g.Along(point) - grabOffset_;
  Write(g, g.PositionFromThumb(g.Span(thumbStart, thumbStart + g.ThumbLength())));
}

void SkinnedScrollBar::Write(const ScrollGeometry& g, int value) { position.SetValue(g.Limited(value)); }

void SkinnedScrollBar::RepeatStep() {
  if (!repeat_.GetValue() || !active.GetValue()) return;
  const ScrollGeometry g = Geometry();
  const ScrollGeometry::Zones zones = g.GetZones();
  int next = g.position;
  switch (state_) {
    case kStartButton:
      next -= g.lineStep;
      break;
    case kEndButton:
      next += g.lineStep;
      break;
    case kPageBefore:
      // Paging moves the thumb towards the pointer. Testing the fresh zone against the last point
      // stops the steps once the thumb has reached it, even if the pointer itself does not move.
      if (Holds(zones.pageBefore, pointer_.last)) next -= g.page;
      break;
    case kPageAfter:
      if (Holds(zones.pageAfter, pointer_.last)) next += g.page;
      break;
  }
  if (next != g.position) Write(g, next);
}

void SkinnedScrollBar::OnUpdate() {
  if (pointerHeld.GetValue() || state_ == kIdle) return;
  state_ = kIdle;
  pressed_ = 0;
  SetRepeat(false);
}

void SkinnedScrollBar::Paint(CQVWindow*, XQVDC& dc, const RECT&, const RECT&) {
  if (!visible.GetValue() || !skin_ || !skin_->IsLoaded()) return;
  const ScrollGeometry g = Geometry();
  const ScrollGeometry::Zones zones = g.GetZones();
  // A thumb that is empty or fills the whole track counts as disabled. If the skin has no row for
  // that, nothing is drawn, not even the black background.
  const bool disabled = EqualRect(&zones.thumb, &zones.track) || IsRectEmpty(&zones.thumb);
  if (disabled && !skin_->HasDisabledRow()) return;
  CQVBrush black(CQVBrush::kBlack);
  dc.FillRect(g.bar, black);
  if (disabled) {
    DrawPart(dc, g, ScrollSkin::kDisabled, ScrollSkin::kStartButton, zones.startButton, kOnce);
    DrawPart(dc, g, ScrollSkin::kDisabled, ScrollSkin::kPageBefore, zones.track, kFromStart);
    DrawPart(dc, g, ScrollSkin::kDisabled, ScrollSkin::kEndButton, zones.endButton, kOnce);
    return;
  }
  auto row = [this](int flag) { return (pressed_ & flag) ? ScrollSkin::kPressed : ScrollSkin::kNormal; };
  const int thumbStart = g.Along(POINT{zones.thumb.left, zones.thumb.top});
  const int thumbEnd = g.Along(POINT{zones.thumb.right, zones.thumb.bottom});
  auto tileLength = [&](int part) {
    const RECT t = skin_->Tile(ScrollSkin::kNormal, part);
    return g.vertical ? t.bottom - t.top : t.right - t.left;
  };
  const int startCap = tileLength(ScrollSkin::kThumbStart), endCap = tileLength(ScrollSkin::kThumbEnd);
  DrawPart(dc, g, row(kStartPressed), ScrollSkin::kStartButton, zones.startButton, kOnce);
  DrawPart(dc, g, row(kBeforePressed), ScrollSkin::kPageBefore, zones.pageBefore, kFromStart);
  DrawPart(dc, g, row(kThumbPressed), ScrollSkin::kThumbStart, g.Span(thumbStart, thumbStart + startCap), kOnce);
  // The caps keep their length and the middle takes the rest: a thumb from 100 to 160 with caps of
  // 4 and 6 leaves 104 to 154 to be tiled.
  DrawPart(dc, g, row(kThumbPressed), ScrollSkin::kThumbMiddle, g.Span(thumbStart + startCap, thumbEnd - endCap),
           kFromStart);
  DrawPart(dc, g, row(kThumbPressed), ScrollSkin::kThumbEnd, g.Span(thumbEnd - endCap, thumbEnd), kOnce);
  DrawPart(dc, g, row(kAfterPressed), ScrollSkin::kPageAfter, zones.pageAfter, kFromEnd);
  DrawPart(dc, g, row(kEndPressed), ScrollSkin::kEndButton, zones.endButton, kOnce);
}

void SkinnedScrollBar::DrawPart(XQVDC& dc, const ScrollGeometry& g, int state, int part, const RECT& area,
                                int fill) const {
  if (IsRectEmpty(&area)) return;
  const RECT tile = skin_->Tile(state, part);
  const int tileAlong = g.vertical ? tile.bottom - tile.top : tile.right - tile.left;
  const int tileAcross = g.vertical ? tile.right - tile.left : tile.bottom - tile.top;
  if (tileAlong <= 0 || tileAcross <= 0) return;
  const int start = g.Along(POINT{area.left, area.top}), end = g.Along(POINT{area.right, area.bottom});
  const int crossStart = g.vertical ? area.left : area.top;
  const int across = std::min<int>(tileAcross, g.vertical ? area.right - area.left : area.bottom - area.top);
  // One slice of the tile, `length` long from `offset` along it, at `at`.
  auto copy = [&](int at, int offset, int length) {
    const RECT source = g.vertical ? RECT{tile.left, tile.top + offset, tile.left + across, tile.top + offset + length}
                                   : RECT{tile.left + offset, tile.top, tile.left + offset + length, tile.top + across};
    skin_->Bitmap()->Draw(dc, g.vertical ? crossStart : at, g.vertical ? at : crossStart, source);
  };
  switch (fill) {
    case kOnce:
      copy(start, 0, std::min(tileAlong, end - start));
      break;
    case kFromStart:
      for (int at = start; at < end; at += tileAlong) copy(at, 0, std::min(tileAlong, end - at));
      break;
    case kFromEnd:
      // Counts back from the end so that a partial tile falls at the start. For a tile of 8 in an
      // area from 10 to 30 the slices begin at 22, 14 and 10, the last showing only the tile's
      // final 4 pixels.
      for (int at = end; at > start; at -= tileAlong) {
        const int length = std::min(tileAlong, at - start);
        copy(at - length, tileAlong - length, length);
      }
      break;
  }
}
