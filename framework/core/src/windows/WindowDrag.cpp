#include "core/windows/WindowDrag.h"

#include "core/windows/Monitors.h"

bool WindowDrag::Begin(POINT screenPoint) {
  last_ = screenPoint;
  const MonitorSet monitors = MonitorSet::System();
  int index = 0;
  if (FAILED(monitors.GetMonitorAtPoint(screenPoint, &index))) return false;
  GetClipCursor(&savedClip_);
  RECT screen{};
  monitors.GetVirtualScreenRect(&screen);
  ClipCursor(&screen);
  dragging_ = true;
  return true;
}

void WindowDrag::Move(POINT screenPoint, IOstrelComponent* window) {
  POINT point = screenPoint;
  BOOL moved = FALSE;
  MonitorSet::System().ClampPointToNearestMonitor(&point, &moved, true);
  const POINT delta{point.x - last_.x, point.y - last_.y};
  if (delta.x == 0 && delta.y == 0) return;
  POINT before{};
  window->GetPosition(&before);
  window->MoveBy(delta);
  POINT after{};
  window->GetPosition(&after);
  // On an axis where the window met a screen edge the pointer runs ahead of it.
  if (after.x != before.x) last_.x = point.x;
  if (after.y != before.y) last_.y = point.y;
}

void WindowDrag::End() {
  dragging_ = false;
  // A clip as large as the screen is no clip: it is lifted rather than set.
  RECT screen{};
  MonitorSet::System().GetVirtualScreenRect(&screen);
  if (EqualRect(&savedClip_, &screen)) {
    ClipCursor(nullptr);
  } else if (!IsRectEmpty(&savedClip_)) {
    ClipCursor(&savedClip_);
  }
  SetRectEmpty(&savedClip_);
}
