/*
 * Finds which monitor holds a point or rectangle and moves either onto a monitor, working from a
 * snapshot that System takes. Monitor indexes start at 1 and follow the order of enumeration. When
 * nothing matches, the index lookups fail but still give the primary monitor's index, which the
 * two functions returning a monitor's rectangle rely on.
 */
#include "core/windows/Monitors.h"

#include <algorithm>

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // A monitor that can't be read is skipped, and the later ones move up an index.
  if (GetMonitorInfoA(monitor, &info)) reinterpret_cast<std::vector<MONITORINFO>*>(list)->push_back(info);
  return TRUE;
}

// Right and bottom edges count as inside, unlike in PtInRect. A point on the edge shared by two
// monitors goes to the one listed first.
bool Holds(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

bool Holds(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// std::clamp needs its bounds in order, which std::max ensures even for an inverted area. The far
// edge itself is allowed: x = 2000 in an area from 0 to 1920 becomes 1920.
POINT Clamp(const RECT& area, POINT point) {
  return {std::clamp(point.x, area.left, std::max(area.left, area.right)),
          std::clamp(point.y, area.top, std::max(area.top, area.bottom))};
}

// Left and top are corrected last, so a rectangle too large for the area keeps its top left corner
// inside. In an area from 0 to 100, one from 50 to 200 first moves to -50..100 and then to 0..150.
RECT MoveInto(const RECT& area, RECT rect) {
  auto shift = [&rect](long dx, long dy) { OffsetRect(&rect, dx, dy); };
  if (rect.right > area.right) shift(area.right - rect.right, 0);
  if (rect.bottom > area.bottom) shift(0, area.bottom - rect.bottom);
  if (rect.left < area.left) shift(area.left - rect.left, 0);
  if (rect.top < area.top) shift(0, area.top - rect.top);
  return rect;
}

// 64 bits are needed: a distance of 50000 squares to 2,500,000,000, beyond a 32-bit long.
long long SquaredDistance(long dx, long dy) {
  return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
}

const RECT& AreaOf(const MONITORINFO& info, bool useWorkArea) {
  return useWorkArea ? info.rcWork : info.rcMonitor;
}

}  // namespace

MonitorSet MonitorSet::System() {
  std::vector<MONITORINFO> monitors;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  return MonitorSet(std::move(monitors));
}

// Asks the system at the time of the call, so the answer can differ from an older snapshot.
int MonitorSet::MonitorCount() {
  return GetSystemMetrics(SM_CMONITORS);
}

// Gives 1 when no monitor is marked primary, even for an empty set, so callers still have to check
// what At returns.
int MonitorSet::PrimaryMonitorIndex() const {
  for (size_t i = 0; i < monitors_.size(); ++i) {
    if (monitors_[i].dwFlags & MONITORINFOF_PRIMARY) return static_cast<int>(i) + 1;
  }
  return 1;
}

// The pointer leads into this set's own list and must not outlive it.
const MONITORINFO* MonitorSet::At(int index) const {
  if (index < 1 || static_cast<size_t>(index) > monitors_.size()) return nullptr;
  return &monitors_[index - 1];
}

HRESULT MonitorSet::GetMonitorInfoByIndex(int index, MONITORINFO* info) const {
  // Only index 0 is refused. Others out of range fall back to the primary monitor, such as 5 when
  // there are two.
  if (index == 0 || !info) return E_INVALIDARG;
  const MONITORINFO* found = At(index);
  if (!found) found = At(PrimaryMonitorIndex());
  if (!found) return E_FAIL;
  *info = *found;
  return S_OK;
}

HRESULT MonitorSet::GetMonitorAtPoint(POINT point, int* index) const {
  if (!index) return E_INVALIDARG;
  for (size_t i = 0; i < monitors_.size(); ++i) {
    if (Holds(monitors_[i].rcMonitor, point)) {
      *index = static_cast<int>(i) + 1;
      return S_OK;
    }
  }
  *index = PrimaryMonitorIndex();
  return E_FAIL;
}

HRESULT MonitorSet::GetMonitorForRect(const RECT& rect, int* index) const {
  if (!index) return E_INVALIDARG;
  long long best = 0;
  int bestIndex = 0;
  for (size_t i = 0; i < monitors_.size(); ++i) {
    RECT overlap{};
    if (!IntersectRect(&overlap, &monitors_[i].rcMonitor, &rect)) continue;
    const long long area =
        static_cast<long long>(overlap.right - overlap.left) * static_cast<long long>(overlap.bottom - overlap.top);
    // Being strict, the comparison leaves a tie with the monitor listed first.
    if (area > best) {
      best = area;
      bestIndex = static_cast<int>(i) + 1;
    }
  }
  if (bestIndex == 0) {
    *index = PrimaryMonitorIndex();
    return E_FAIL;
  }
  *index = bestIndex;
  return S_OK;
}

HRESULT MonitorSet::GetMonitorRectAtPoint(POINT point, RECT* monitorRect) const {
  if (!monitorRect) return E_INVALIDARG;
  int index = 0;
  // The result is ignored on purpose: after a miss, `index` holds the primary monitor.
  GetMonitorAtPoint(point, &index);
  const MONITORINFO* info = At(index);
  if (!info) return E_FAIL;
  *monitorRect = info->rcMonitor;
  return S_OK;
}

HRESULT MonitorSet::GetMonitorRectForRect(const RECT& rect, RECT* monitorRect) const {
  if (!monitorRect) return E_INVALIDARG;
  int index = 0;
  GetMonitorForRect(rect, &index);
  const MONITORINFO* info = At(index);
  if (!info) return E_FAIL;
  *monitorRect = info->rcMonitor;
  return S_OK;
}

HRESULT MonitorSet::ClampPointToMonitor(int index, POINT* point, BOOL* moved, bool useWorkArea) const {
  const MONITORINFO* info = At(index);
  if (!info || !point || !moved) return E_INVALIDARG;
  const POINT clamped = Clamp(AreaOf(*info, useWorkArea), *point);
  *moved = clamped.x != point->x || clamped.y != point->y;
  *point = clamped;
  return S_OK;
}

HRESULT MonitorSet::MoveRectIntoMonitor(int index, RECT* rect, BOOL* moved) const {
  const MONITORINFO* info = At(index);
  if (!info || !rect || !moved) return E_INVALIDARG;
  // This always fits to the work area, which leaves out the taskbar.
  const RECT placed = MoveInto(info->rcWork, *rect);
  *moved = !EqualRect(&placed, rect);
  *rect = placed;
  return S_OK;
}

HRESULT MonitorSet::ClampPointToNearestMonitor(POINT* point, BOOL* moved, bool useWorkArea) const {
  if (!point || !moved) return E_INVALIDARG;
  *moved = FALSE;
  if (monitors_.empty()) return E_FAIL;
  for (const MONITORINFO& info : monitors_) {
    // Tested against the full monitor even when the work area is asked for, so a point over the
    // taskbar stays put.
    if (Holds(info.rcMonitor, *point)) return S_OK;
  }
  POINT best{};
  long long bestDistance = -1;
  for (const MONITORINFO& info : monitors_) {
    const POINT clamped = Clamp(AreaOf(info, useWorkArea), *point);
    const long long distance = SquaredDistance(clamped.x - point->x, clamped.y - point->y);
    // A negative best marks the first round. With monitors spanning 0..1920 and 2500..4000, x =
    // 2000 lies 80 from the first and 500 from the second, so it becomes 1920.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = clamped;
    }
  }
  *point = best;
  *moved = TRUE;
  return S_OK;
}

HRESULT MonitorSet::ClampRectToNearestMonitor(RECT* rect, BOOL* moved, bool useWorkArea) const {
  if (!rect || !moved) return E_INVALIDARG;
  *moved = FALSE;
  if (monitors_.empty()) return E_FAIL;
  for (const MONITORINFO& info : monitors_) {
    // The rectangle must fit within one monitor; one straddling two is moved into whichever needs
    // the shorter shift.
    if (Holds(info.rcMonitor, *rect)) return S_OK;
  }
  RECT best{};
  long long bestDistance = -1;
  for (const MONITORINFO& info : monitors_) {
    const RECT placed = MoveInto(AreaOf(info, useWorkArea), *rect);
    // MoveInto keeps the size, so the shift of the top left corner measures the whole move.
    const long long distance = SquaredDistance(placed.left - rect->left, placed.top - rect->top);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = placed;
    }
  }
  *rect = best;
  *moved = TRUE;
  return S_OK;
}

HRESULT MonitorSet::GetVirtualScreenRect(RECT* rect) const {
  if (!rect) return E_INVALIDARG;
  if (monitors_.empty()) return E_FAIL;
  // Monitors left of or above the primary have negative coordinates, so the result need not start
  // at (0,0).
  RECT bounds = monitors_.front().rcMonitor;
  for (const MONITORINFO& info : monitors_) UnionRect(&bounds, &bounds, &info.rcMonitor);
  *rect = bounds;
  return S_OK;
}
