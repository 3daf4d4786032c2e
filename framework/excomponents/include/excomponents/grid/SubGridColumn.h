#pragma once
// "subgridcolumn": one sub-column of a grid column. Its children are the
// cells of the rows it shows, each built from its cell template (its first
// child element not named "actors"); it places them in their row slots,
// keeps the grid's selection, paints it, and turns clicks into selection
// changes and row activation.
//
// Attributes: "sortby", "hspace", "align" ("left", "right", "center"; else
// the slot is filled) and "valign" ("top", "bottom", "middle"), the latter
// two defaulting to the gridcolumn element's. From the grid element:
// "selecttype" ("noselect", "singleline", "multiline"), "selectioncolor"
// (default yellow), "systemselectioncolor", "maintainselection",
// "deselectifselected" (default true), "font", "fontsize", "fontstyle" and
// "fontcolor" (given to a template that lacks them), and the "gridrow"
// child's "height" and "vspace" and the "gridheader" child's "height".
//
// Mouse flags: a left click with Shift selects the range from the anchor,
// with Ctrl toggles the row; a double click activates it.
#include <vector>

#include "core/text/ShortString.h"
#include "excomponents/areas/AreaBase.h"
#include "excomponents/grid/GridEventFaces.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"

class SubGridColumn : public AddFaces<AreaBase, IGridElement, ISubGridColumn, IMouseInput, IListControl,
                                      IGridDataListener, IGridCellKeeper> {
 public:
  enum SelectType : long { kNoSelect = 0, kSingleSelect = 1, kMultiSelect = 2 };

  SubGridColumn();

  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // The area, then the strips of the selected visible rows.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  HRESULT LayOut() override { return PlaceCells(); }
  void FocusChanged(bool focused) override;

  // IGridElement
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement*, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Relayout() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveRow(long row) override;
  HRESULT STDMETHODCALLTYPE RemoveAllRows() override;
  long STDMETHODCALLTYPE GetFirstVisibleRow() override { return firstVisible_; }
  HRESULT STDMETHODCALLTYPE ScrollToRow(long* row) override;
  // The bound source's row count, else the number of cells.
  long STDMETHODCALLTYPE GetRowCount() override;
  HRESULT STDMETHODCALLTYPE Reserved8(long, long) override { return E_NOTIMPL; }

  // ISubGridColumn
  HRESULT STDMETHODCALLTYPE CreateCells(IKSOXmlElement* entry, GridRowRange* range) override;
  HRESULT STDMETHODCALLTYPE GetCell(long row, IUnknown** cell) override;
  HRESULT STDMETHODCALLTYPE GetCellRow(IUnknown* component, long* row, long* subcolumn) override;
  long STDMETHODCALLTYPE GetSubColumnIndex() override;
  // The point is in the column's coordinates: y comes back reduced by the
  // header height, that is, in the subcolumn's.
  HRESULT STDMETHODCALLTYPE HitTest(POINT* point, long* row) override;

  // IMouseInput
  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override { return OnMouseMove(event); }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override;

  // IListControl
  BOOL STDMETHODCALLTYPE IsSelectable() override { return selectType_ != kNoSelect; }
  BOOL STDMETHODCALLTYPE IsMultiSelect() override { return selectType_ == kMultiSelect; }
  HRESULT STDMETHODCALLTYPE SetItemSelected(long row, BOOL on) override;
  HRESULT STDMETHODCALLTYPE SelectItem(long row, BOOL on) override;
  HRESULT STDMETHODCALLTYPE ClearSelection() override;
  HRESULT STDMETHODCALLTYPE ClearAllSelected() override;
  BOOL STDMETHODCALLTYPE IsItemSelected(long row) override;
  long STDMETHODCALLTYPE GetSelectedCount() override { return static_cast<long>(selection_.size()); }
  // In the order the rows were selected.
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* rows, long* count) override;

  // IGridDataListener: only the row insertion counts the rows again.
  HRESULT STDMETHODCALLTYPE RowInserted(IKestrinLogRecordSource*, long) override;
  HRESULT STDMETHODCALLTYPE Reserved2(IKestrinLogRecordSource*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RowsChanged(IKestrinLogRecordSource*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset(IKestrinLogRecordSource*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RowChanged(IKestrinLogRecordSource*, long) override { return S_OK; }

  // IGridCellKeeper
  HRESULT STDMETHODCALLTYPE KeepCells(long count) override;
  HRESULT STDMETHODCALLTYPE PlaceCells() override;

  long Anchor() const { return anchor_; }
  long RowHeight() const { return rowHeight_; }
  long CellCount() { return Children()->GetCount(); }
  const std::vector<RECT>& SelectionStrips() const { return strips_; }
  COLORREF SelectionColour() const { return selectionColour_; }

 private:
  // The grid is looked up, not held: it holds this subcolumn.
  InterfacePtr<IGrid> ParentGrid();
  InterfacePtr<IKestrinLogRecordSource> DataSource();
  bool HasDataSource();
  // The cell position of a row: relative to the first visible row while a
  // data source is bound, else the row itself.
  long PositionOf(long row);
  long RowOfPosition(long position);
  HRESULT BuildCell(IKSOXmlElement* entry);
  HRESULT MergeChildren(IKSOXmlElement* templateElement, IKSOXmlElement* entry, IKSOXmlElement* merged);
  void ReadGridItems(IKSOXmlElement* gridElement);
  void GiveTemplateFonts(IKSOXmlElement* gridElement);
  void SelectionChanged();
  void FireSelectionEvent();
  // The list control clicks go through: the grid's, which keeps every
  // column in step.
  InterfacePtr<IListControl> SelectionOwner();
  void ChangeHover(long row);

  InterfacePtr<IKSOXmlElement> template_;
  long templateWidth_ = -1;
  long templateHeight_ = -1;
  long headerHeight_ = 0;
  long selectType_ = kNoSelect;
  BOOL systemSelectionColour_ = FALSE;
  BOOL maintainSelection_ = FALSE;
  BOOL deselectIfSelected_ = TRUE;
  COLORREF selectionColour_ = 0x00FFFF;
  COLORREF storedSelectionColour_ = 0x00FFFF;
  long rowHeight_ = 0;
  long vspace_ = 0;
  long hspace_ = 0;
  ShortString align_;
  ShortString valign_;
  BOOL sortBy_ = FALSE;
  std::vector<long> selection_;
  long anchor_ = -1;
  long hoverRow_ = -1;
  long firstVisible_ = 0;
  long partialRow_ = -1;
  SIZE partialSize_{};
  bool gridFocused_ = false;
  std::vector<RECT> strips_;
};
