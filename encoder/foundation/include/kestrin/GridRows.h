#pragma once
// What the actors that use a grid as a list of rows share (the template and
// statistics lists, the trays): the grid's faces taken at attach, rows of
// cells made through the grid's element factory, the list selection, the row
// under a screen point and the keyboard focus.
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/GridFamily.h"
#include "interfaces/Input.h"
#include "interfaces/ListItems.h"

class GridRows {
 public:
  // Takes the grid, its element and list faces and its focus; every one is
  // required, and none is kept when one is missing.
  HRESULT Take(IUnknown* control);
  void Drop();
  bool IsSet() const { return grid_.IsSet(); }

  // Appends a "New Row" of `cells` "New Subcolumn" elements made through
  // the context's factory; its index, when asked for.
  HRESULT AppendRow(IUnknown* context, long cells, long* index = nullptr);
  // The cell's object; empty for a cell the grid does not have.
  InterfacePtr<IUnknown> Cell(long row, long column) const;
  // The cell's text; E_FAIL for a cell the grid does not have.
  HRESULT SetCell(long row, long column, const char* text);
  HRESULT RemoveRow(long row);
  HRESULT RemoveAll();
  long Count() const;
  HRESULT ScrollTo(long row);

  long SelectedCount() const;
  // The first selected row, -1 for none.
  long FirstSelected() const;
  std::vector<long> SelectedRows() const;
  // Selects the row alone; the list reports the one change.
  HRESULT Select(long row);
  HRESULT SetSelected(long row, bool selected);
  HRESULT ClearSelection();
  // The row under a point in screen coordinates; E_FAIL for none.
  HRESULT RowAt(POINT screen, long* row) const;
  bool HasFocus() const;
  HRESULT TakeFocus();

 protected:
  IGrid* Grid() const { return grid_.Get(); }

 private:
  InterfacePtr<IGrid> grid_;
  InterfacePtr<IGridElement> element_;
  InterfacePtr<IListControl> list_;
  InterfacePtr<IFocusable> focusable_;
};
