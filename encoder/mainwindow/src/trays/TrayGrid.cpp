/*
 * Wraps a grid control for the trays: cell images and colours, row hit tests and the place for a
 * popup. Take must succeed before the rest is of use; it stores the component for positions and a
 * sub-column of the hit column for hit tests. Until then, and after Drop, the methods here report
 * failure or zero rows.
 */
#include "mainwindow/TrayGrid.h"

#include "core/windows/HostWindow.h"
#include "mainwindow/JobTrayFaces.h"
#include "interfaces/StaticControls.h"

HRESULT TrayGrid::Take(IUnknown* control, long hitColumn) {
  // The old grid goes first and a failure part-way drops everything again, so the members never
  // mix two controls.
  Drop();
  HRESULT hr = GridRows::Take(control);
  InterfacePtr<IGridColumn> column;
  if (SUCCEEDED(hr)) hr = component_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = Grid()->GetColumn(hitColumn, column.Receive());
  if (SUCCEEDED(hr)) hr = column->GetSubColumn(0, hitColumn_.Receive());
  if (FAILED(hr)) Drop();
  return hr;
}

void TrayGrid::Drop() {
  GridRows::Drop();
  component_.Release();
  hitColumn_.Release();
}

long TrayGrid::RowCount() const { return Grid() ? Grid()->GetRowCount() : 0; }

HRESULT TrayGrid::SetImage(long row, long column, long imageId) {
  InterfacePtr<IImageProperty> property;
  const InterfacePtr<IUnknown> cell = Cell(row, column);
  if (!cell.IsSet() || FAILED(property.QueryFrom(cell.Get()))) return E_FAIL;
  return property->SetImage(imageId);
}

HRESULT TrayGrid::SetColours(long row, long column, COLORREF font, COLORREF background) {
  InterfacePtr<ITextColors> colours;
  const InterfacePtr<IUnknown> cell = Cell(row, column);
  if (!cell.IsSet() || FAILED(colours.QueryFrom(cell.Get()))) return E_FAIL;
  colours->SetFontColor(font);
  return colours->SetTextBackgroundColor(background);
}

// Takes a screen point and sets *row to -1 up front, so a failed call leaves no stale index.
// Subtracting the component's origin gives the local point: x 350 with the origin at 300 becomes
// 50.
HRESULT TrayGrid::RowAtPoint(LONG x, LONG y, ULONG shownRows, LONG* row) {
  if (!row) return E_POINTER;
  *row = -1;
  POINT origin{};
  if (!hitColumn_.IsSet() || FAILED(GetComponentScreenOrigin(component_.Get(), &origin))) return E_FAIL;
  POINT point{x - origin.x, y - origin.y};
  long hit = -1;
  // The shownRows limit cuts off grid rows beyond those the caller has filled: with 3 shown, hits
  // 0 to 2 pass and 3 fails.
  if (FAILED(hitColumn_->HitTest(&point, &hit)) || hit < 0 || static_cast<ULONG>(hit) >= shownRows) return E_FAIL;
  *row = hit;
  return S_OK;
}

HRESULT TrayGrid::PopupPoint(POINT* point, SIZE* size) {
  if (!point || !size) return E_POINTER;
  if (!component_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> window;
  long x = 0, y = 0;
  HRESULT hr = FindHostWindow(component_.Get(), window.Receive());
  // Offsets are summed up to the host window, so the point is relative to that window and not to
  // the screen.
  if (SUCCEEDED(hr)) hr = SumOffsetsToAncestor(component_.Get(), window.Get(), &x, &y);
  if (FAILED(hr)) return hr;
  *point = POINT{x, y + kTrayPopupDrop};
  return component_->GetSize(size);
}
