#pragma once
// The grid of a tray (the job tray, the output tray) as its actor drives
// it: rows of text and image cells made on demand, the selection, hit tests
// at screen points and the keyboard focus.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/GridFamily.h"
#include "interfaces/Input.h"
#include "interfaces/ListItems.h"
#include "interfaces/ObjectFactory.h"

class TrayGrid {
 public:
  // Takes the control's grid faces; the first subcolumn of `hitColumn`
  // answers hit tests. Any missing face fails and leaves nothing held.
  HRESULT Take(IUnknown* control, long hitColumn);
  void Drop();
  bool IsSet() const { return grid_.IsSet(); }

  long RowCount();
  // Appends a row of `cells` empty cells.
  HRESULT AppendRow(IKSOObjectFactory* context, long cells);
  HRESULT RemoveRow(long row);
  HRESULT SetText(long row, long column, const char* text);
  HRESULT SetImage(long row, long column, long imageId);
  // The cell's text colours (ITextColors).
  HRESULT SetColours(long row, long column, COLORREF font, COLORREF background);

  std::vector<long> SelectedRows();
  HRESULT Select(long row, bool selected);
  HRESULT ClearSelection();

  // The row under a screen point, below `shownRows`; E_FAIL when none.
  HRESULT RowAtPoint(LONG x, LONG y, ULONG shownRows, LONG* row);
  // The grid's screen position 20 pixels lower, and its size.
  HRESULT PopupPoint(POINT* point, SIZE* size);
  BOOL HasFocus();
  HRESULT TakeFocus();
  IFocusable* Focusable() const { return focusable_.Get(); }

 private:
  InterfacePtr<IUnknown> Cell(long row, long column);

  InterfacePtr<IGrid> grid_;
  InterfacePtr<IGridElement> element_;
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<IListControl> list_;
  InterfacePtr<IFocusable> focusable_;
  InterfacePtr<ISubGridColumn> hitColumn_;
};
