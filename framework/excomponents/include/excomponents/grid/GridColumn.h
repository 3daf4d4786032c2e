#pragma once
// "gridcolumn": one column of a grid. Its children are its subcolumns and,
// built in code, a header child (a "gridheaderbutton" when the header is
// "raised", else a "togglebutton" for a sortable column or a "statictext")
// and, for a resizable column, a resize handle at the right end of the
// header band. It places them, passes the grid's row, scroll and selection
// calls on to its subcolumns, and keeps the selection of all of them alike.
//
// Attributes: those of the area base, "allowsorting", "headerlabel",
// "minsize"/"maxsize" (a handle only when the minimum width is below the
// maximum), "align"/"valign" (for the subcolumns). From the grid element:
// "dividercolor", the "gridheader" child's "height", "visible", "enabled",
// "fontsize", "divider", "raised", "font", "fontcolor", "fontstyle",
// "sortimg", the nine header image names and its "griddraghandle" (else
// "draghandle") child of role "column_resize"; the "gridrow" "height". Of each
// subcolumn element: "width" (-1 automatic) and "divider".
#include <string>
#include <vector>

#include "excomponents/areas/AreaBase.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"

class GridColumn : public AddFaces<AreaBase, IGridElement, IGridColumn, IToggleListener, IDragListener, IListControl,
                                   IMouseInput, IGridDataListener> {
 public:
  // The narrowest a handle drag makes a column.
  static constexpr long kMinimumDragWidth = 5;

  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  HRESULT LayOut() override;

  // IGridElement
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement*, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Relayout() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveRow(long row) override;
  HRESULT STDMETHODCALLTYPE RemoveAllRows() override;
  long STDMETHODCALLTYPE GetFirstVisibleRow() override;
  HRESULT STDMETHODCALLTYPE ScrollToRow(long* row) override;
  long STDMETHODCALLTYPE GetRowCount() override;
  HRESULT STDMETHODCALLTYPE Reserved8(long, long) override { return E_NOTIMPL; }

  // IGridColumn
  long STDMETHODCALLTYPE GetSubColumnCount() override;
  HRESULT STDMETHODCALLTYPE GetSubColumn(long index, ISubGridColumn** subcolumn) override;
  long STDMETHODCALLTYPE GetColumnIndex() override;

  // IToggleListener: the header's toggles change nothing here.
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState*, long) override { return S_OK; }
  // IDragListener: the resize handle.
  HRESULT STDMETHODCALLTYPE DragStarted(IUnknown* handle, const MouseEvent* at) override;
  HRESULT STDMETHODCALLTYPE DragEnded(IUnknown*, const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragMoved(IUnknown* handle, const MouseEvent* at, const POINT* offset) override;

  // IListControl: queries answered by the last subcolumn, changes made on
  // every subcolumn.
  BOOL STDMETHODCALLTYPE IsSelectable() override;
  BOOL STDMETHODCALLTYPE IsMultiSelect() override;
  HRESULT STDMETHODCALLTYPE SetItemSelected(long row, BOOL on) override;
  HRESULT STDMETHODCALLTYPE SelectItem(long row, BOOL on) override;
  HRESULT STDMETHODCALLTYPE ClearSelection() override;
  HRESULT STDMETHODCALLTYPE ClearAllSelected() override;
  BOOL STDMETHODCALLTYPE IsItemSelected(long row) override;
  long STDMETHODCALLTYPE GetSelectedCount() override;
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* rows, long* count) override;

  // IMouseInput: the column takes no clicks of its own; they go on to the
  // grid (header drags start on the grid).
  HRESULT STDMETHODCALLTYPE HitTest(POINT) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent*) override { return E_FAIL; }

  // IGridDataListener: the insertion counts the rows again.
  HRESULT STDMETHODCALLTYPE RowInserted(IKestrinLogRecordSource*, long) override { return LayOut(); }
  HRESULT STDMETHODCALLTYPE Reserved2(IKestrinLogRecordSource*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RowsChanged(IKestrinLogRecordSource*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset(IKestrinLogRecordSource*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RowChanged(IKestrinLogRecordSource*, long) override { return S_OK; }

  IUnknown* HeaderChild() const { return header_.Get(); }
  IUnknown* ResizeHandle() const { return handle_.Get(); }
  const std::vector<RECT>& DividerStrips() const { return strips_; }

 private:
  std::vector<InterfacePtr<ISubGridColumn>> SubColumns();
  InterfacePtr<IListControl> LastSubColumnList();
  // Applies the call to every subcolumn in order; the first failure ends it.
  template <class Interface, class Call>
  HRESULT ForEachSubColumn(Call call);
  bool IsHeaderPart(IUnknown* child) const;
  void ReadGridItems(IKSOXmlElement* gridElement, bool resizable);
  HRESULT BuildHeader();
  HRESULT BuildResizeHandle(IKSOXmlElement* handleElement);
  void ListenTo(IUnknown* child);

  InterfacePtr<IUnknown> header_;
  InterfacePtr<IUnknown> handle_;
  // What the header and the handle hold as their listener: a stand-in, as
  // they are the column's own children.
  InterfacePtr<IUnknown> listener_;
  std::vector<long> widths_;
  std::vector<long> dividers_;
  std::vector<RECT> strips_;
  std::vector<std::string> images_;
  BOOL headerVisible_ = TRUE;
  BOOL headerEnabled_ = TRUE;
  BOOL raised_ = FALSE;
  long headerHeight_ = 0;
  long headerDivider_ = 0;
  long headerFontSize_ = 0;
  COLORREF dividerColour_ = 0x000000;
  std::string headerLabel_;
  std::string font_;
  std::string fontStyle_;
  std::string fontColour_;
  std::string sortImage_;
  long rowHeight_ = 0;
  BOOL allowSorting_ = FALSE;
  long pressWidth_ = 0;
};
