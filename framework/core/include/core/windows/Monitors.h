#pragma once
// Multi-monitor placement. Monitors are numbered from 1 in enumeration order;
// rectangles include their right and bottom edges when testing points.
#include <windows.h>

#include <vector>

class MonitorSet {
 public:
  // The monitors of the system, as EnumDisplayMonitors reports them now.
  static MonitorSet System();
  explicit MonitorSet(std::vector<MONITORINFO> monitors) : monitors_(std::move(monitors)) {}

  // GetSystemMetrics(SM_CMONITORS): the number the system reports.
  static int MonitorCount();
  // The index of the primary monitor; 1 when none is marked primary.
  int PrimaryMonitorIndex() const;

  // E_INVALIDARG for index 0; an index past the last gives the primary
  // monitor's record; E_FAIL without any monitor.
  HRESULT GetMonitorInfoByIndex(int index, MONITORINFO* info) const;
  // The first monitor holding the point; else the primary index and E_FAIL.
  HRESULT GetMonitorAtPoint(POINT point, int* index) const;
  // The monitor with the largest intersection (the first on ties); else the
  // primary index and E_FAIL.
  HRESULT GetMonitorForRect(const RECT& rect, int* index) const;
  HRESULT GetMonitorRectAtPoint(POINT point, RECT* monitorRect) const;
  HRESULT GetMonitorRectForRect(const RECT& rect, RECT* monitorRect) const;

  // Clamps the point into the monitor's rectangle or work area.
  HRESULT ClampPointToMonitor(int index, POINT* point, BOOL* moved, bool useWorkArea) const;
  // Shifts the rectangle into the work area; one larger than the work area
  // ends at its left and top edges.
  HRESULT MoveRectIntoMonitor(int index, RECT* rect, BOOL* moved) const;
  // Leaves a point that some monitor holds; otherwise moves it to the nearest
  // clamped position over all monitors (the first on equal distances).
  HRESULT ClampPointToNearestMonitor(POINT* point, BOOL* moved, bool useWorkArea) const;
  // The same for a rectangle that no monitor holds entirely.
  HRESULT ClampRectToNearestMonitor(RECT* rect, BOOL* moved, bool useWorkArea) const;
  // The bounding rectangle of all monitors; E_FAIL without any.
  HRESULT GetVirtualScreenRect(RECT* rect) const;

  const std::vector<MONITORINFO>& monitors() const { return monitors_; }

 private:
  const MONITORINFO* At(int index) const;

  std::vector<MONITORINFO> monitors_;
};
