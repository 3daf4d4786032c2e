#pragma once
// The faces through which the grid, its columns and subcolumns, the cell
// channels, the scrollable area and a record source call one another. Rows
// and counts are 32-bit on every platform; interface and element arguments
// are pointers. Reserved slots keep the places of the operations after them.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/RangeControl.h"
#include "interfaces/TextObject.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(IID_IGrid, 0x1BAB0CC1, 0xC347, 0x44ED, 0x9F, 0x14, 0x3A, 0xEA, 0x4F, 0x24, 0x6B, 0x50);
OSTREL_GUID(IID_IGridElement, 0x0740CD10, 0xAA09, 0x11D4, 0x95, 0xCD, 0x00, 0x90, 0x27, 0x62, 0x15, 0xEE);
OSTREL_GUID(IID_IGridColumn, 0xCA62804F, 0xE146, 0x4809, 0xAB, 0xD2, 0x95, 0x5A, 0x0A, 0xC9, 0x67, 0x1A);
OSTREL_GUID(IID_ISubGridColumn, 0x887FF7DC, 0xFB35, 0x42EC, 0xBF, 0x32, 0x16, 0x40, 0xAE, 0x89, 0xC9, 0xC1);
OSTREL_GUID(IID_IGridDataBinding, 0xC85F13EF, 0x745B, 0x45C0, 0x87, 0x0C, 0xB0, 0x03, 0x82, 0x30, 0xDB, 0x94);
OSTREL_GUID(IID_IGridDataListener, 0xB948D6E2, 0xCF2B, 0x49DB, 0xA6, 0x39, 0xC8, 0x0D, 0xCD, 0xDA, 0xCF, 0x6E);
OSTREL_GUID(IID_IScrollClient, 0x044636DA, 0x73BB, 0x4651, 0x83, 0xBE, 0x34, 0x39, 0x2F, 0x51, 0xAA, 0x42);
OSTREL_GUID(IID_IScrollModel, 0x06049ABF, 0xD9BD, 0x41B4, 0xBC, 0x5B, 0x25, 0x54, 0x34, 0x0D, 0x46, 0xFD);
OSTREL_GUID(IID_IKestrinProductActor, 0x8BEFF764, 0xF398, 0x4076, 0xBC, 0x16, 0x53, 0xFB, 0xF7, 0x9D, 0x70, 0xD8);
OSTREL_GUID(IID_IKestrinLogRecordSource, 0x5B0D10F4, 0x105B, 0x4710, 0x95, 0x7C, 0x30, 0x53, 0xEE, 0xCB, 0xEC, 0x79);

struct IGridColumn;
struct ISubGridColumn;
struct IKestrinLogRecordSource;

// A first and last row, both inclusive.
struct GridRowRange {
  long first;
  long last;
};
static_assert(sizeof(GridRowRange) == 8, "a row range is two 32-bit rows in both builds");

struct IGrid : IUnknown {
  virtual long STDMETHODCALLTYPE GetColumnCount() = 0;                                         // 3
  virtual HRESULT STDMETHODCALLTYPE AddCellDataEntry(IKSOXmlElement* entry, long* index) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE AddColumn(IKSOXmlElement* column, long* index) = 0;        // 5
  virtual HRESULT STDMETHODCALLTYPE GetColumn(long index, IGridColumn** column) = 0;           // 6
  // 7: the row's cells in a new child collection; *cells must be null on entry.
  virtual HRESULT STDMETHODCALLTYPE GetRow(long row, IComponentContainer** cells) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveColumn(long index) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE RemoveAllColumns() = 0;        // 9
  virtual long STDMETHODCALLTYPE GetRowCount() = 0;                // 10
};

struct IGridElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* element, long* index) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Relayout() = 0;                                     // 4
  virtual HRESULT STDMETHODCALLTYPE RemoveRow(long row) = 0;                            // 5
  virtual HRESULT STDMETHODCALLTYPE RemoveAllRows() = 0;                                // 6
  virtual long STDMETHODCALLTYPE GetFirstVisibleRow() = 0;                              // 7: -1 none
  // 8: *row in: the first visible row wanted; out: the one reached.
  virtual HRESULT STDMETHODCALLTYPE ScrollToRow(long* row) = 0;
  virtual long STDMETHODCALLTYPE GetRowCount() = 0;                           // 9
  virtual HRESULT STDMETHODCALLTYPE Reserved8(long first, long second) = 0;  // 10: E_NOTIMPL
};

struct IGridColumn : IUnknown {
  virtual long STDMETHODCALLTYPE GetSubColumnCount() = 0;                                      // 3
  virtual HRESULT STDMETHODCALLTYPE GetSubColumn(long index, ISubGridColumn** subcolumn) = 0;  // 4
  virtual long STDMETHODCALLTYPE GetColumnIndex() = 0;  // 5: -1 outside a grid
};

struct ISubGridColumn : IUnknown {
  // 3: cells for range->first .. range->last, from the template or merged
  // with `entry`; the range comes back ending at the new cell count.
  virtual HRESULT STDMETHODCALLTYPE CreateCells(IKSOXmlElement* entry, GridRowRange* range) = 0;
  // 4: *cell must be null on entry.
  virtual HRESULT STDMETHODCALLTYPE GetCell(long row, IUnknown** cell) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCellRow(IUnknown* component, long* row, long* subcolumn) = 0;  // 5
  virtual long STDMETHODCALLTYPE GetSubColumnIndex() = 0;                                            // 6
  // 7: point->y comes back reduced by the header height.
  virtual HRESULT STDMETHODCALLTYPE HitTest(POINT* point, long* row) = 0;
};

struct IGridDataBinding : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetDataSource(IKestrinLogRecordSource* source) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE GetDataSource(IKestrinLogRecordSource** source) = 0;  // 4
};

struct IGridDataListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RowInserted(IKestrinLogRecordSource* source, long row) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved2(IKestrinLogRecordSource* source, long row) = 0;    // 4
  virtual HRESULT STDMETHODCALLTYPE RowsChanged(IKestrinLogRecordSource* source) = 0;            // 5
  virtual HRESULT STDMETHODCALLTYPE Reset(IKestrinLogRecordSource* source) = 0;                  // 6
  virtual HRESULT STDMETHODCALLTYPE RowChanged(IKestrinLogRecordSource* source, long row) = 0;   // 7
};

struct IScrollModel;

// A child of a scrollable area that takes the area's bars; no bar lets go.
struct IScrollClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetVerticalScrollBar(IScrollModel* model, IRangeControl* bar) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE SetHorizontalScrollBar(IScrollModel* model, IRangeControl* bar) = 0;  // 4
};

struct IScrollModel : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetVerticalBar(IRangeControl** bar) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE GetHorizontalBar(IRangeControl** bar) = 0;  // 4
  virtual void STDMETHODCALLTYPE UpdateVerticalBar() = 0;                       // 5
  virtual void STDMETHODCALLTYPE UpdateHorizontalBar() = 0;                     // 6
};

// How a record source hands a row's field to a cell channel.
struct IKestrinProductActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE GetFieldNames(ITextObject** names) = 0;                                   // 4
  virtual HRESULT STDMETHODCALLTYPE GetFieldTable(ITextObject* field, ITextObject** table) = 0;              // 5
};

struct IKestrinLogRecordSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved1(long value) = 0;           // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved2(long value) = 0;           // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved3(long value) = 0;           // 5
  virtual long STDMETHODCALLTYPE GetRowCount() = 0;                      // 6
  virtual HRESULT STDMETHODCALLTYPE GetRows(GridRowRange* range) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE ResetRows() = 0;                     // 8
  // 9: `name` at most 255 characters; `view` answers IKestrinProductActor.
  virtual HRESULT STDMETHODCALLTYPE RegisterView(ITextObject* name, IUnknown* view) = 0;
  // 10: `record` is a "databaserecord" element.
  virtual HRESULT STDMETHODCALLTYPE WriteRow(long row, IKSOXmlElement* record) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9(long a, long b, long c, long d) = 0;   // 11
  virtual HRESULT STDMETHODCALLTYPE Reserved10(long a, long b, long c, long d) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE Reserved11(long a, long b, long c, long d) = 0;  // 13
};

OSTREL_INTERFACE_ID(IGrid, IID_IGrid);
OSTREL_INTERFACE_ID(IGridElement, IID_IGridElement);
OSTREL_INTERFACE_ID(IGridColumn, IID_IGridColumn);
OSTREL_INTERFACE_ID(ISubGridColumn, IID_ISubGridColumn);
OSTREL_INTERFACE_ID(IGridDataBinding, IID_IGridDataBinding);
OSTREL_INTERFACE_ID(IGridDataListener, IID_IGridDataListener);
OSTREL_INTERFACE_ID(IScrollClient, IID_IScrollClient);
OSTREL_INTERFACE_ID(IScrollModel, IID_IScrollModel);
OSTREL_INTERFACE_ID(IKestrinProductActor, IID_IKestrinProductActor);
OSTREL_INTERFACE_ID(IKestrinLogRecordSource, IID_IKestrinLogRecordSource);
