/*
 * Shows a tracker rectangle with handles and lets one zone be read or written as a rectangle,
 * which moves the edges of rect. The setters store values and signal a change; OnUpdate passes
 * them to tracker_, so Paint and ZoneRect work from the last update. Zones count from 0 in the
 * arrays and in ZoneRect, but currentZone_ counts from 1, with 0 for no zone and kZoneCount for
 * the inside.
 */
#include "app/TrackerPainter.h"

#include <new>

TrackerPainter::TrackerPainter() {
  for (int zone = 0; zone < kZoneCount; ++zone) {
    zoneValues_[zone].owner = this;
    zoneValues_[zone].zone = zone;
    zoneValues_[zone].Connect(this);
    zoneRects_.AddLeaf(&zoneValues_[zone]);
  }
  currentZoneRect_.Connect(this);
}

void TrackerPainter::SetInverting(bool on) {
  inverting_ = on;
  Changed();
}

void TrackerPainter::SetOutline(bool on) {
  outline_ = on;
  Changed();
}

void TrackerPainter::SetColors(const CQVColor& outline, const CQVColor& handle) {
  outlineColor_ = outline;
  handleColor_ = handle;
  Changed();
}

void TrackerPainter::SetPatterned(bool on, HBITMAP pattern) {
  patterned_ = on;
  pattern_.reset();
  if (pattern) {
    std::unique_ptr<CQVBitmapImage> copy(new (std::nothrow) CQVBitmapImage);
    // If this fails pattern_ stays null; OnUpdate then passes a null handle with patterned_ as it
    // was set.
    if (copy && copy->CreateFromBitmap(pattern)) pattern_ = std::move(copy);
  }
  Changed();
}

void TrackerPainter::SetHandleSize(int width, int height) {
  handleSize_ = SIZE{width, height};
  Changed();
}

void TrackerPainter::SetZoneEnabled(int zone, bool enabled) {
  if (zone < 0 || zone >= kZoneCount) return;
  zoneEnabled_[zone] = enabled;
  Changed();
}

void TrackerPainter::SetCurrentZone(int zone) {
  currentZone_ = zone;
  Changed();
}

void TrackerPainter::OnUpdate() {
  const RECT r = rect.GetValue();
  shown_ = visible.GetValue() && !IsRectEmpty(&r);
  // While hidden, tracker_ keeps its old settings, which is why ZoneRect and Paint test shown_
  // first.
  if (!shown_) return;
  tracker_.SetRect(r);
  tracker_.SetInverting(inverting_);
  tracker_.SetOutline(outline_);
  tracker_.SetPatterned(patterned_, pattern_ ? pattern_->GetHandle() : nullptr);
  tracker_.SetColors(outlineColor_, handleColor_);
  tracker_.SetHandleSize(handleSize_.cx, handleSize_.cy);
  for (int zone = 0; zone < RectTracker::kHandleCount; ++zone)
    tracker_.SetEnabled(RectTracker::kFirstHandle + zone, zoneEnabled_[zone]);
  tracker_.SetEnabled(RectTracker::kInside, zoneEnabled_[kInsideZone]);
}

RECT TrackerPainter::ZoneRect(int zone) const {
  if (!shown_ || zone < 0 || zone >= kZoneCount) return RECT{};
  if (zone == kInsideZone) return zoneEnabled_[kInsideZone] ? tracker_.GetRect() : RECT{};
  return tracker_.Handle(zone);
}

void TrackerPainter::Paint(CQVWindow*, XQVDC& dc, const RECT&, const RECT&) {
  if (shown_ && visible.GetValue()) tracker_.Draw(dc);
}

RECT TrackerPainter::CurrentZoneRectValue::GetValue() const {
  const int zone = owner.currentZone_;
  return zone >= 1 && zone <= kZoneCount ? owner.ZoneRect(zone - 1) : RECT{};
}

void TrackerPainter::CurrentZoneRectValue::SetValue(const RECT& handle) {
  const int zone = owner.currentZone_;
  if (zone == kZoneCount) {
    owner.rect.SetValue(handle);
    return;
  }
  if (zone < 1 || zone > kInsideZone) return;
  RECT r = owner.rect.GetValue();
  // Half the handle size turns its corner into its centre: a handle 5 wide with its left at 98
  // stands for an edge at 98 + 2 = 100, and zone 4 then moves only the left edge there. r is a
  // copy, so rect gets a single write with the edges settled.
  const LONG nx = handle.left + owner.handleSize_.cx / 2, ny = handle.top + owner.handleSize_.cy / 2;
  // Which edges each handle's centre stands for: left/right by x, top/bottom by y.
  switch (zone) {
    case 1: r.left = nx; r.top = ny; break;
    case 2: r.top = ny; break;
    case 3: r.right = nx; r.top = ny; break;
    case 4: r.left = nx; break;
    case 5: r.right = nx; break;
    case 6: r.left = nx; r.bottom = ny; break;
    case 7: r.bottom = ny; break;
    case 8: r.right = nx; r.bottom = ny; break;
  }
  owner.rect.SetValue(r);
}
