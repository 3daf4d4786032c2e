#pragma once
// The grid of a tray (the job tray, the output tray) as its actor drives
// it: the rows of GridRows with image cells and cell colours, hit tests in
// one column's cells and the point its context menu opens at.
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/GridFamily.h"
#include "kestrin/GridRows.h"

class TrayGrid : public GridRows {
 public:
  // Takes the control's grid faces; the first subcolumn of `hitColumn`
  // answers hit tests. Any missing face fails and leaves nothing held.
  HRESULT Take(IUnknown* control, long hitColumn);
  void Drop();

  // The rows the grid holds (IGrid's count, which the tray's appends keep).
  long RowCount() const;
  HRESULT SetImage(long row, long column, long imageId);
  // The cell's text colours (ITextColors).
  HRESULT SetColours(long row, long column, COLORREF font, COLORREF background);

  // The row under a screen point, below `shownRows`; E_FAIL when none.
  HRESULT RowAtPoint(LONG x, LONG y, ULONG shownRows, LONG* row);
  // The grid's position in its window 20 pixels lower (below the column
  // headings), and its size.
  HRESULT PopupPoint(POINT* point, SIZE* size);

 private:
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<ISubGridColumn> hitColumn_;
};
