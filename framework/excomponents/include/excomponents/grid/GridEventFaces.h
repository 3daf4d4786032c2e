#pragma once
// Faces the grid family fires or calls among itself besides the shared grid
// interfaces: the row under the mouse, the grid's focus state that its
// subcolumns set, the grid's initial focus, and two library-private faces:
// a subcolumn keeping a number of cells, and the grid sizing a column.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IRowHoverListener, 0xD5897A77, 0xDFD4, 0x4435, 0x8A, 0x23, 0xE3, 0xA5, 0x19, 0xA5, 0x34, 0x29);
OSTREL_GUID(IID_IGridFocusState, 0x4C3CB890, 0xD28E, 0x11D3, 0x94, 0xE8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IGridInitialFocus, 0x4C2EBEC1, 0xCD5E, 0x11D5, 0x93, 0x86, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
// Never leaves ostx3201.
OSTREL_GUID(IID_IGridCellKeeper, 0x3E0A8C51, 0x5B7D, 0x4C2E, 0x9A, 0x61, 0x0F, 0x7B, 0x2D, 0x44, 0x91, 0xC3);
OSTREL_GUID(IID_IGridColumnSizer, 0x3E0A8C52, 0x5B7D, 0x4C2E, 0x9A, 0x61, 0x0F, 0x7B, 0x2D, 0x44, 0x91, 0xC3);

struct IRowHoverListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RowEntered(IUnknown* subcolumn, long row) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE RowLeft(IUnknown* subcolumn, long row) = 0;     // 4
};

struct IGridFocusState : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFocusState(BOOL focused) = 0;  // 3
};

struct IGridInitialFocus : IUnknown {
  // 3: non-zero makes the grid the window's initial focus.
  virtual HRESULT STDMETHODCALLTYPE SetInitialFocus(BOOL on) = 0;
  virtual ULONG STDMETHODCALLTYPE GetFirstStateFlag() = 0;  // 4
};

struct IGridCellKeeper : IUnknown {
  // Creates or drops cells so that exactly `count` exist.
  virtual HRESULT STDMETHODCALLTYPE KeepCells(long count) = 0;
  // Places the cells again for the current first visible row.
  virtual HRESULT STDMETHODCALLTYPE PlaceCells() = 0;
};

// How a column's resize handle has its grid size the column.
struct IGridColumnSizer : IUnknown {
  // The width clamped to the column's limits; in fixed-width mode a width
  // that had to be clamped is refused (E_FAIL). The grid lays out after.
  virtual HRESULT STDMETHODCALLTYPE SizeColumn(IUnknown* column, long width) = 0;
};

OSTREL_INTERFACE_ID(IGridColumnSizer, IID_IGridColumnSizer);
OSTREL_INTERFACE_ID(IRowHoverListener, IID_IRowHoverListener);
OSTREL_INTERFACE_ID(IGridFocusState, IID_IGridFocusState);
OSTREL_INTERFACE_ID(IGridInitialFocus, IID_IGridInitialFocus);
OSTREL_INTERFACE_ID(IGridCellKeeper, IID_IGridCellKeeper);
