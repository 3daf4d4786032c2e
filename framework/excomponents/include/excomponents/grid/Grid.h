#pragma once
// "grid": the windowless table. Its children are its columns; it keeps them
// in step (row count, first visible row, selection), lays them out side by
// side under a common header band, paints the row colours and dividers,
// turns keys and header drags into selection, scrolling and column widths,
// scrolls through the bars a scrollable area hands it, and binds the table
// to a record source. Rows are not stored: static rows are cells of the
// subcolumns, bound rows are fetched from the source into the cells of the
// visible window.
//
// Attributes: "dividercolor" (default black), "rowcolors" (up to 10
// comma-separated colours), those of the area base; "gridheader" child:
// "height", "divider", "resizewidth" (grab margin), "fixedwidth" (a drag
// keeps the sum of the widths), "minwidth", "cursor"; "gridrow" child:
// "height" (default 15); "gridcolumn" children (the columns) and
// "celldataentry" children (static rows, one child per subcolumn in order).
//
// Keys: up and down move the selection (with Shift they extend it), page up
// and page down scroll a page, home and end select the first or last row.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/com/FaceOf.h"
#include "core/components/ScopedCursor.h"
#include "excomponents/areas/AreaBase.h"
#include "excomponents/grid/GridEventFaces.h"
#include "interfaces/ControlState.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"

class Grid : public AddFaces<AreaBase, IGridElement, IGrid, IMouseInput, IScrollClient, IScrollListener,
                             IValueListener, IListControl, IGridDataBinding, IGridDataListener, IGridInitialFocus,
                             IGridFocusState, IGridColumnSizer> {
 public:
  static constexpr long kMaxRowColours = 10;

  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Background and border, row colours, header divider band, top divider
  // line and the divider strips.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  void STDMETHODCALLTYPE OnSized() override;
  HRESULT LayOut() override;
  // A column's request for a width, as from a drag of its handle: the
  // columns after it move along (ILayout slot 4; {-1, -1} withdraws nothing).
  HRESULT ChildSizeRequested(IUnknown* child, SIZE size) override;

  // IGrid
  long STDMETHODCALLTYPE GetColumnCount() override { return Children()->GetCount(); }
  HRESULT STDMETHODCALLTYPE AddCellDataEntry(IKSOXmlElement* entry, long* index) override;
  HRESULT STDMETHODCALLTYPE AddColumn(IKSOXmlElement* column, long* index) override;
  HRESULT STDMETHODCALLTYPE GetColumn(long index, IGridColumn** column) override;
  HRESULT STDMETHODCALLTYPE GetRow(long row, IComponentContainer** cells) override;
  HRESULT STDMETHODCALLTYPE RemoveColumn(long index) override;
  HRESULT STDMETHODCALLTYPE RemoveAllColumns() override;
  // IGrid's is the mirrored count; IGridElement's asks the columns.
  long STDMETHODCALLTYPE GetRowCount() override {
    RefreshRowCount();
    return rowCount_;
  }

  // IGridElement
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement*, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Relayout() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveRow(long row) override;
  HRESULT STDMETHODCALLTYPE RemoveAllRows() override;
  long STDMETHODCALLTYPE GetFirstVisibleRow() override;
  HRESULT STDMETHODCALLTYPE ScrollToRow(long* row) override;
  HRESULT STDMETHODCALLTYPE Reserved8(long, long) override { return E_NOTIMPL; }
  long ColumnsRowCount();

  // IMouseInput: the header drag and double clicks.
  HRESULT STDMETHODCALLTYPE HitTest(POINT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override;

  // IKeyboardInput: keys arrive as presses; every key answers E_FAIL.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent*) override { return E_FAIL; }

  // IScrollClient
  HRESULT STDMETHODCALLTYPE SetVerticalScrollBar(IScrollModel* model, IRangeControl* bar) override;
  HRESULT STDMETHODCALLTYPE SetHorizontalScrollBar(IScrollModel* model, IRangeControl* bar) override;
  // IScrollListener / IValueListener: the bars' value changes scroll.
  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl* sender, double value) override;
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SteppedLineDown(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SteppedLineUp(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SteppedPageDown(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SteppedPageUp(IUnknown*) override { return S_OK; }

  // IListControl, through the columns.
  BOOL STDMETHODCALLTYPE IsSelectable() override;
  BOOL STDMETHODCALLTYPE IsMultiSelect() override;
  HRESULT STDMETHODCALLTYPE SetItemSelected(long row, BOOL on) override;
  HRESULT STDMETHODCALLTYPE SelectItem(long row, BOOL on) override;
  HRESULT STDMETHODCALLTYPE ClearSelection() override;
  HRESULT STDMETHODCALLTYPE ClearAllSelected() override;
  BOOL STDMETHODCALLTYPE IsItemSelected(long row) override;
  long STDMETHODCALLTYPE GetSelectedCount() override;
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* rows, long* count) override;

  // IGridDataBinding
  HRESULT STDMETHODCALLTYPE SetDataSource(IKestrinLogRecordSource* source) override;
  HRESULT STDMETHODCALLTYPE GetDataSource(IKestrinLogRecordSource** source) override;
  // IGridDataListener
  HRESULT STDMETHODCALLTYPE RowInserted(IKestrinLogRecordSource* source, long row) override;
  HRESULT STDMETHODCALLTYPE Reserved2(IKestrinLogRecordSource*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RowsChanged(IKestrinLogRecordSource* source) override;
  HRESULT STDMETHODCALLTYPE Reset(IKestrinLogRecordSource* source) override { return RowsChanged(source); }
  HRESULT STDMETHODCALLTYPE RowChanged(IKestrinLogRecordSource* source, long row) override;

  // IGridInitialFocus
  HRESULT STDMETHODCALLTYPE SetInitialFocus(BOOL on) override;
  ULONG STDMETHODCALLTYPE GetFirstStateFlag() override { return StateFlags() & 1; }
  // IGridFocusState
  HRESULT STDMETHODCALLTYPE SetFocusState(BOOL focused) override;
  // IGridColumnSizer
  HRESULT STDMETHODCALLTYPE SizeColumn(IUnknown* column, long width) override;

  long VisibleRows() const { return visibleRows_; }
  long KeyboardCursor() const { return cursor_; }
  long Anchor() const { return anchor_; }
  bool IsDragging() const { return dragging_; }
  const std::vector<COLORREF>& RowColours() const { return rowColours_; }
  const std::vector<RECT>& DividerStrips() const { return strips_; }
  long HorizontalOffset() const { return scrollX_; }

 private:
  std::vector<InterfacePtr<IGridColumn>> Columns();
  std::vector<InterfacePtr<ISubGridColumn>> AllSubColumns();
  // The first column's answer, or the second's when the first answers 0
  // and there is a second; `none` without columns.
  long AnswerOfColumns(long (STDMETHODCALLTYPE IGridElement::*query)(), long none);
  InterfacePtr<IListControl> FirstColumnList();
  // Applies the call to every column in order; E_FAIL without columns.
  template <class Interface, class Call>
  HRESULT ForEachColumn(Call call);
  void RefreshRowCount();
  long RowAreaTop() const;  // top inset + header + header divider + D(0)
  long RowAreaHeight();
  // The columns scroll to the row; the bars and the cells follow.
  HRESULT ScrollColumnsTo(long row);
  void ScrollRowsBy(long rows);
  void ScrollIntoView(long row);
  void PageBy(int direction);
  // Rows from .. to of the visible window delivered again by the source.
  HRESULT RefreshRows(long from, long to, bool reset);
  void KeepCellsForWindow(long count);
  // Keeps the model and the bar's faces, or lets go of them for no bar;
  // S_FALSE when a bar was taken.
  HRESULT TakeBar(IScrollModel* model, IRangeControl* bar, InterfacePtr<IValueControl>* value,
                  InterfacePtr<IRangeControl>* range);
  // Rows that fit whole under the header; 0 when none does.
  long WholeRowsInView();
  // The first visible row that shows the last row at the bottom of the window.
  long HighestFirstRow();
  // After rows were cut or cleared under a grid scrolled down, the first
  // visible row comes back to HighestFirstRow, bar or no bar.
  void KeepFirstRowWithinRows();
  void UpdateVerticalBar(bool pageChanged);
  void UpdateHorizontalBar();
  void MoveCursor(bool down, bool shift);
  void SelectOnly(long row);
  void FireSelectionEvent();
  long DividerWidth(long column) const;
  // The divider under the point in the header band; -1 when none.
  long DividerAt(POINT point);
  bool IsResizable(IUnknown* column);
  HRESULT SizeColumnTo(IUnknown* column, long width, bool refuseClamped, bool layOut = true);
  void EndDrag();
  void ReadHeader(IKSOXmlElement* element);
  void ReadRowColours(IKSOXmlElement* element);

  COLORREF dividerColour_ = 0x000000;
  std::vector<long> dividers_;
  std::vector<RECT> strips_;
  long headerDivider_ = 0;
  long headerHeight_ = 0;
  long rowCount_ = 0;
  long visibleRows_ = 0;
  long rowHeight_ = 15;
  std::vector<COLORREF> rowColours_;
  std::string rowColoursText_;
  InterfacePtr<IKestrinLogRecordSource> source_;
  bool dragging_ = false;
  InterfacePtr<IOstrelComponent> dragLeft_;
  InterfacePtr<IOstrelComponent> dragRight_;
  POINT dragStart_{};
  SIZE leftStart_{};
  SIZE rightStart_{};
  std::unique_ptr<ScopedCursor> hoverCursor_;
  bool bothResizable_ = false;
  long resizeWidth_ = 0;
  long cursorId_ = -1;
  BOOL fixedWidth_ = FALSE;
  long minWidth_ = 0;
  long cursor_ = -1;
  long anchor_ = -1;
  bool focused_ = false;
  bool configuring_ = false;
  long scrollX_ = 0;
  // The area that holds the grid; not held (the area takes its bars back
  // before it goes).
  IScrollModel* model_ = nullptr;
  InterfacePtr<IValueControl> vertical_;
  InterfacePtr<IValueControl> horizontal_;
  InterfacePtr<IRangeControl> verticalRange_;
  InterfacePtr<IRangeControl> horizontalRange_;
};

template <class Interface, class Call>
HRESULT Grid::ForEachColumn(Call call) {
  const auto columns = Columns();
  if (columns.empty()) return E_FAIL;
  for (const auto& column : columns) {
    const auto face = FaceOf<Interface>(column.Get());
    if (!face.IsSet()) return E_FAIL;
    const HRESULT hr = call(face.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
