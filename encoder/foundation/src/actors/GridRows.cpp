/*
 * Gives managers row-level access to a grid control through four faces of the same object. Take
 * must succeed before the other calls have any effect: it fetches all four faces or leaves none,
 * and Drop returns to that empty state. While empty, commands fail, counts are 0 and the first
 * selected row is -1. Cells are reached as children of a row's container, and their text is set
 * through the cell's own text property.
 */
#include "kestrin/GridRows.h"

#include "core/attributes/XmlElementBuilding.h"
#include "core/text/TextFunctions.h"
#include "core/windows/HostWindow.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"

HRESULT GridRows::Take(IUnknown* control) {
  Drop();
  if (!control) return E_INVALIDARG;
  HRESULT hr = grid_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = element_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = list_.QueryFrom(control);
  if (SUCCEEDED(hr)) hr = focusable_.QueryFrom(control);
  // A control lacking even one face is refused, and the faces already fetched are released.
  if (FAILED(hr)) Drop();
  return hr;
}

void GridRows::Drop() {
  grid_.Release();
  element_.Release();
  list_.Release();
  focusable_.Release();
}

HRESULT GridRows::AppendRow(IUnknown* context, long cells, long* index) {
  if (!grid_.IsSet()) return E_FAIL;
  InterfacePtr<IKSOXmlElement> entry;
  HRESULT hr = CreateXmlElement(context, "New Row", entry.Receive());
  InterfacePtr<IComponentContainer> children;
  if (SUCCEEDED(hr)) hr = children.QueryFrom(entry.Get());
  // The row is completed before the grid sees it: with cells = 3, three subcolumns are appended
  // first, and a failure on the way means no row is added.
  for (long column = 0; column < cells && SUCCEEDED(hr); ++column) {
    InterfacePtr<IKSOXmlElement> cell;
    hr = CreateXmlElement(context, "New Subcolumn", cell.Receive());
    if (SUCCEEDED(hr)) hr = children->Append(cell.Get());
  }
  // Stands in for the caller's index when that is null, so the grid has somewhere to write the new
  // row's position.
  long added = -1;
  if (SUCCEEDED(hr)) hr = grid_->AddCellDataEntry(entry.Get(), index ? index : &added);
  return hr;
}

InterfacePtr<IUnknown> GridRows::Cell(long row, long column) const {
  InterfacePtr<IComponentContainer> cells;
  InterfacePtr<IUnknown> cell;
  // When the row cannot be fetched, the result is an empty pointer, which callers must test.
  if (grid_.IsSet() && SUCCEEDED(grid_->GetRow(row, cells.Receive()))) cells->GetAt(column, cell.Receive());
  return cell;
}

HRESULT GridRows::SetCell(long row, long column, const char* text) {
  InterfacePtr<ITextProperty> property;
  InterfacePtr<ITextObject> value;
  const InterfacePtr<IUnknown> cell = Cell(row, column);
  if (!cell.IsSet() || FAILED(property.QueryFrom(cell.Get())) ||
      FAILED(CreateTextFromString(text, value.Receive()))) {
    return E_FAIL;
  }
  return property->SetText(value.Get());
}

HRESULT GridRows::RemoveRow(long row) { return element_.IsSet() ? element_->RemoveRow(row) : E_FAIL; }

HRESULT GridRows::RemoveAll() { return element_.IsSet() ? element_->RemoveAllRows() : E_FAIL; }

long GridRows::Count() const { return element_.IsSet() ? element_->GetRowCount() : 0; }

// The list gets the address of this call's own copy, so a value written back would not reach the
// caller.
HRESULT GridRows::ScrollTo(long row) { return element_.IsSet() ? element_->ScrollToRow(&row) : E_FAIL; }

long GridRows::SelectedCount() const { return list_.IsSet() ? list_->GetSelectedCount() : 0; }

long GridRows::FirstSelected() const {
  // Also covers a missing list, for which SelectedCount answers 0; list_ can therefore be used
  // below without a test.
  if (SelectedCount() < 1) return -1;
  long first = -1;
  // Goes in as the room available, one index, and comes back as the number delivered.
  long count = 1;
  return SUCCEEDED(list_->GetSelectedItems(&first, &count)) && count > 0 ? first : -1;
}

std::vector<long> GridRows::SelectedRows() const {
  long count = SelectedCount();
  if (count <= 0) return {};
  std::vector<long> rows(static_cast<size_t>(count));
  if (FAILED(list_->GetSelectedItems(rows.data(), &count))) return {};
  // The list may deliver fewer rows than it counted, so the vector is fitted to the number it
  // reported.
  rows.resize(static_cast<size_t>(count));
  return rows;
}

HRESULT GridRows::Select(long row) {
  if (!list_.IsSet()) return E_FAIL;
  // One selection event for the new row, none for clearing the old one.
  list_->ClearAllSelected();
  return list_->SelectItem(row, TRUE);
}

HRESULT GridRows::SetSelected(long row, bool selected) {
  return list_.IsSet() ? list_->SelectItem(row, selected ? TRUE : FALSE) : E_FAIL;
}

HRESULT GridRows::ClearSelection() { return list_.IsSet() ? list_->ClearSelection() : E_FAIL; }

HRESULT GridRows::RowAt(POINT screen, long* row) const {
  if (!grid_.IsSet() || !row) return E_FAIL;
  POINT origin{};
  HRESULT hr = GetComponentScreenOrigin(grid_.Get(), &origin);
  InterfacePtr<IGridColumn> column;
  InterfacePtr<ISubGridColumn> cells;
  if (SUCCEEDED(hr)) hr = grid_->GetColumn(0, column.Receive());
  if (SUCCEEDED(hr)) hr = column->GetSubColumn(0, cells.Receive());
  if (FAILED(hr)) return E_FAIL;
  // The cells hit-test in their column's coordinates.
  POINT columnAt{};
  InterfacePtr<IOstrelComponent> placed;
  if (SUCCEEDED(placed.QueryFrom(column.Get()))) placed->GetPosition(&columnAt);
  // Takes off the grid's screen origin, then the column's place in the grid: a screen x of 500
  // with an origin of 300 and a column at 20 gives 180. If the column has no position to give, the
  // offset stays 0.
  POINT at{screen.x - origin.x - columnAt.x, screen.y - origin.y - columnAt.y};
  return cells->HitTest(&at, row);
}

bool GridRows::HasFocus() const { return focusable_.IsSet() && focusable_->HasFocus(); }

HRESULT GridRows::TakeFocus() { return focusable_.IsSet() ? focusable_->TakeFocus() : E_FAIL; }
