/*
 * Drives a tray's grid control through several interfaces of the same object. Take collects them
 * all or none, and the other methods check the interface they need, so calls before Take or after
 * Drop fail or return an empty result. Cell contents are reached in two steps: Cell finds the cell
 * object, and the setters ask it for the text, image or colour interface. Hit tests go through one
 * subcolumn and convert screen points to the grid's own coordinates.
 */
#include "mainwindow/TrayGrid.h"

#include "core/attributes/XmlElementBuilding.h"
#include "core/text/TextFunctions.h"
#include "core/windows/HostWindow.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/StaticControls.h"

HRESULT TrayGrid::Take(IUnknown* control, long hitColumn) {
  Drop();
  if (!control) return E_INVALIDARG;
  HRESULT hr = grid_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = element_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = component_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = list_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = focusable_.QueryFrom(control);
  InterfacePtr<IGridColumn> column;
  if (SUCCEEDED(hr)) hr = grid_->GetColumn(hitColumn, column.Receive());
  // Only subcolumn 0 of this column answers RowAtPoint, so a point has to hit its cells to find a
  // row.
  if (SUCCEEDED(hr)) hr = column->GetSubColumn(0, hitColumn_.Receive());
  // A control lacking one interface must not stay half held, since the methods each test only some
  // of the members.
  if (FAILED(hr)) Drop();
  return hr;
}

void TrayGrid::Drop() {
  grid_.Release();
  element_.Release();
  component_.Release();
  list_.Release();
  focusable_.Release();
  hitColumn_.Release();
}

long TrayGrid::RowCount() { return grid_.IsSet() ? grid_->GetRowCount() : 0; }

// A row is an element with one child per cell, built completely before the grid receives it. With
// cells at 3 the loop appends three children, and a failure on the way leaves the grid without a
// new row.
HRESULT TrayGrid::AppendRow(IKSOObjectFactory* context, long cells) {
  if (!grid_.IsSet()) return E_FAIL;
  InterfacePtr<IKSOXmlElement> entry;
  HRESULT hr = CreateXmlElement(context, "New Row", entry.Receive());
  InterfacePtr<IComponentContainer> children;
  if (SUCCEEDED(hr)) hr = children.QueryFrom(entry.Get());
  for (long column = 0; column < cells && SUCCEEDED(hr); ++column) {
    InterfacePtr<IKSOXmlElement> cell;
    hr = CreateXmlElement(context, "New Subcolumn", cell.Receive());
    if (SUCCEEDED(hr)) hr = children->Append(cell.Get());
  }
  long index = -1;
  return SUCCEEDED(hr) ? grid_->AddCellDataEntry(entry.Get(), &index) : hr;
}

HRESULT TrayGrid::RemoveRow(long row) { return element_.IsSet() ? element_->RemoveRow(row) : E_FAIL; }

InterfacePtr<IUnknown> TrayGrid::Cell(long row, long column) {
  InterfacePtr<IComponentContainer> cells;
  InterfacePtr<IUnknown> cell;
  // A missing grid, row or cell is reported as a null cell, which the setters turn into E_FAIL.
  if (grid_.IsSet() && SUCCEEDED(grid_->GetRow(row, cells.Receive()))) cells->GetAt(column, cell.Receive());
  return cell;
}

HRESULT TrayGrid::SetText(long row, long column, const char* text) {
  InterfacePtr<ITextProperty> property;
  InterfacePtr<ITextObject> value;
  const InterfacePtr<IUnknown> cell = Cell(row, column);
  if (!cell.IsSet() || FAILED(property.QueryFrom(cell.Get())) ||
      FAILED(CreateTextFromString(text, value.Receive()))) {
    return E_FAIL;
  }
  return property->SetText(value.Get());
}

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

std::vector<long> TrayGrid::SelectedRows() {
  std::vector<long> rows;
  if (!list_.IsSet()) return rows;
  long count = list_->GetSelectedCount();
  if (count <= 0) return rows;
  rows.resize(static_cast<size_t>(count));
  // The count goes in as the size of the buffer and may come back changed, so the vector is
  // resized to it again. If five were counted and four are returned, four rows remain.
  if (FAILED(list_->GetSelectedItems(rows.data(), &count))) return {};
  rows.resize(static_cast<size_t>(count));
  return rows;
}

HRESULT TrayGrid::Select(long row, bool selected) {
  return list_.IsSet() ? list_->SelectItem(row, selected ? TRUE : FALSE) : E_FAIL;
}

HRESULT TrayGrid::ClearSelection() { return list_.IsSet() ? list_->ClearSelection() : E_FAIL; }

HRESULT TrayGrid::RowAtPoint(LONG x, LONG y, ULONG shownRows, LONG* row) {
  if (!row) return E_POINTER;
  *row = -1;
  POINT origin{};
  if (!hitColumn_.IsSet() || FAILED(GetComponentScreenOrigin(component_.Get(), &origin))) return E_FAIL;
  // The column tests points relative to the grid. With the grid at (100, 200) on the screen, the
  // screen point (150, 260) becomes (50, 60).
  POINT point{x - origin.x, y - origin.y};
  long hit = -1;
  // The grid can hold more rows than show an item. With shownRows at 3, hits 0 to 2 count and hit
  // 3 fails, leaving *row at -1.
  if (FAILED(hitColumn_->HitTest(&point, &hit)) || hit < 0 || static_cast<ULONG>(hit) >= shownRows) return E_FAIL;
  *row = hit;
  return S_OK;
}

HRESULT TrayGrid::PopupPoint(POINT* point, SIZE* size) {
  if (!point || !size) return E_POINTER;
  if (!component_.IsSet()) return E_FAIL;
  HRESULT hr = GetComponentScreenOrigin(component_.Get(), point);
  if (FAILED(hr)) return hr;
  // A grid whose top is at 200 on the screen gives a menu point at 220.
  point->y += 20;
  return component_->GetSize(size);
}

BOOL TrayGrid::HasFocus() { return focusable_.IsSet() && focusable_->HasFocus(); }

HRESULT TrayGrid::TakeFocus() { return focusable_.IsSet() ? focusable_->TakeFocus() : E_FAIL; }
