#include "app/RectHandleDrag.h"

namespace {
// Which edges a zone moves: x 0 none, 1 left, 2 right; y the same with top
// and bottom. The inside moves the top-left corner and keeps the size.
struct ZoneEdges {
  int x, y;
};
constexpr ZoneEdges kZones[] = {{1, 1}, {0, 1}, {2, 1}, {1, 0}, {2, 0}, {1, 2}, {0, 2}, {2, 2}, {1, 1}};
constexpr int kInside = 8;

LONG& EdgeX(RECT& r, int which) { return which == 2 ? r.right : r.left; }
LONG& EdgeY(RECT& r, int which) { return which == 2 ? r.bottom : r.top; }
}  // namespace

void RectHandleDrag::SetValue(const POINT& pointer) {
  if (!trackingEnabled.GetValue()) return;
  RECT r = target.GetValue();
  if (!dragging_) {
    const int asked = zone.GetValue();
    if (asked < 0 || asked > kInside) return;
    dragging_ = true;
    zone_ = asked;
    start_ = pointer;
    const ZoneEdges edges = kZones[zone_];
    anchor_ = POINT{edges.x ? EdgeX(r, edges.x) : 0, edges.y ? EdgeY(r, edges.y) : 0};
    return;
  }
  const LONG x = anchor_.x + (pointer.x - start_.x);
  const LONG y = anchor_.y + (pointer.y - start_.y);
  if (zone_ == kInside) {
    OffsetRect(&r, x - r.left, y - r.top);
  } else {
    const ZoneEdges edges = kZones[zone_];
    if (edges.x) EdgeX(r, edges.x) = x;
    if (edges.y) EdgeY(r, edges.y) = y;
  }
  target.SetValue(r);
}

void RectHandleDrag::OnUpdate() {
  if (!trackingEnabled.GetValue()) dragging_ = false;
}
