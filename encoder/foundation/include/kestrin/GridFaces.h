#pragma once
// The grid control's faces as the encoder's actors use them: its columns,
// each a component of its own.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(IID_IGrid, 0x1BAB0CC1, 0xC347, 0x44ED, 0x9F, 0x14, 0x3A, 0xEA, 0x4F, 0x24, 0x6B, 0x50);
OSTREL_GUID(IID_IGridColumn, 0xCA62804F, 0xE146, 0x4809, 0xAB, 0xD2, 0x95, 0x5A, 0x0A, 0xC9, 0x67, 0x1A);

struct IGridColumn : IUnknown {
  virtual long STDMETHODCALLTYPE GetSubColumnCount() = 0;                            // 3
  virtual HRESULT STDMETHODCALLTYPE GetSubColumn(long index, IUnknown** subcolumn) = 0;  // 4
  virtual long STDMETHODCALLTYPE GetColumnIndex() = 0;                               // 5: -1 outside a grid
};

struct IGrid : IUnknown {
  virtual long STDMETHODCALLTYPE GetColumnCount() = 0;                                       // 3
  virtual HRESULT STDMETHODCALLTYPE AddCellDataEntry(IKSOXmlElement* entry, long* index) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE AddColumn(IKSOXmlElement* column, long* index) = 0;        // 5
  virtual HRESULT STDMETHODCALLTYPE GetColumn(long index, IGridColumn** column) = 0;           // 6
  // 7: the row's cells in a new child collection; *cells must be null on entry.
  virtual HRESULT STDMETHODCALLTYPE GetRow(long row, IUnknown** cells) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveColumn(long index) = 0;                             // 8
  virtual HRESULT STDMETHODCALLTYPE RemoveAllColumns() = 0;                                  // 9
  virtual long STDMETHODCALLTYPE GetRowCount() = 0;                                          // 10
};

OSTREL_INTERFACE_ID(IGridColumn, IID_IGridColumn);
OSTREL_INTERFACE_ID(IGrid, IID_IGrid);
