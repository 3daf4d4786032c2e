#pragma once
// "listbox": the self-drawn list. Each item ("listitem" children of its
// element, or inserted by actors) is shown by a "statictext" row it creates
// and places; its own "scrollbar" child scrolls the rows by whole items. It
// keeps a single or multiple selection, paints selected rows in its
// selection colours, and tells its ISelectionListener listeners of changes.
#include <vector>

#include "controls/common/TooltipComponent.h"
#include "core/components/ComponentFaces.h"
#include "core/containers/ChildArray.h"
#include "interfaces/ControlState.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"
#include "interfaces/ListItems.h"
#include "interfaces/ListModelFaces.h"

OSTREL_GUID(CLSID_ListBox, 0x25FAA590, 0x72DA, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

class ListBox : public AddFaces<EventSourceFace<FocusableFace<TooltipComponent>>,
                                IMouseInput,
                                IMouseWheelInput,
                                IKeyboardInput,
                                IListItems,
                                IListControl,
                                IListModel,
                                IScrollListener> {
 public:
  enum : long { kScrollBarAlways = 0, kScrollBarNever = 1, kScrollBarAuto = 2 };

  ListBox();

  // Its children's collection (the scroll bar) answers IComponentContainer.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // Reads its attributes, measures its row height, builds its scroll bar
  // (whose failure fails configuration) and loads its items.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  void STDMETHODCALLTYPE OnSized() override { LayOut(); }
  // The background image over the whole list, else the background colour
  // with a sunken frame as thick as the border.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // IMouseInput: a press selects (single) or toggles (multiple) the item
  // under it; E_FAIL where there is none.
  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override;
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent*) override { return E_NOTIMPL; }

  // IMouseWheelInput: one line per 120 of delta, up for positive deltas.
  HRESULT STDMETHODCALLTYPE OnMouseWheel(const MouseWheelEvent* event) override;

  // IKeyboardInput: arrows, pages, Home and End scroll (and in a
  // single-selection list move the selection). Every key is E_FAIL.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent*) override { return E_NOTIMPL; }

  // IListItems
  HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) override;
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override;
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override;
  long STDMETHODCALLTYPE FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) override;
  long STDMETHODCALLTYPE GetTopIndex() override { return topIndex_; }
  HRESULT STDMETHODCALLTYPE SetTopIndex(long index) override;
  long STDMETHODCALLTYPE GetItemCount() override { return static_cast<long>(rows_.size()); }
  HRESULT STDMETHODCALLTYPE GetItemText(long index, ITextObject** text) override;
  long STDMETHODCALLTYPE GetItemTextLength(long index) override;
  HRESULT STDMETHODCALLTYPE SetItemText(ITextObject* text, long index) override;

  // IListControl. The selection is a flag per item; the rows' colours
  // follow it.
  BOOL STDMETHODCALLTYPE IsSelectable() override { return (selectType_ & (kSelectable | kMultiple)) != 0; }
  BOOL STDMETHODCALLTYPE IsMultiSelect() override { return (selectType_ & kMultiple) != 0; }
  HRESULT STDMETHODCALLTYPE SetItemSelected(long index, BOOL selected) override;
  HRESULT STDMETHODCALLTYPE SelectItem(long index, BOOL selected) override;
  HRESULT STDMETHODCALLTYPE ClearSelection() override;
  HRESULT STDMETHODCALLTYPE ClearAllSelected() override;
  BOOL STDMETHODCALLTYPE IsItemSelected(long index) override;
  long STDMETHODCALLTYPE GetSelectedCount() override;
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* indices, long* count) override;

  // IListModel: the items come from the attached element's "listitem"
  // children; each is shown by a "statictext" row.
  HRESULT STDMETHODCALLTYPE AttachElement(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE LoadItems() override;
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* item, long index) override;
  HRESULT STDMETHODCALLTYPE CreateRow(IKSOXmlElement* item, long index, IUnknown** row) override;

  // IScrollListener: the scroll bar's value is the top item; the rows
  // follow a drag at once and are laid out again when it ends.
  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl*, double value) override;
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl*) override;

  // The number of whole rows inside the border; 0 when the list is smaller
  // than its border.
  long VisibleRows();
  long RowHeight() const { return rowHeight_; }
  IUnknown* ScrollBarComponent() const { return scrollBar_.Get(); }
  IUnknown* RowComponent(long index) const;
  bool IsScrollBarShown() const { return scrollBarShown_; }

 private:
  enum : long { kSelectable = 1, kMultiple = 2 };
  struct Row {
    InterfacePtr<IUnknown> component;
    InterfacePtr<IKSOXmlElement> element;
    bool selected = false;
  };

  bool IsValidIndex(long index) const { return index >= 0 && index < GetCountConst(); }
  long GetCountConst() const { return static_cast<long>(rows_.size()); }
  HRESULT BuildScrollBar(IKSOXmlElement* element);
  // Places the scroll bar, sets its range and visibility, and the rows.
  void LayOut();
  void PlaceRows();
  RECT RowRect(long index);
  // Scrolls by whole items through the scroll bar's value.
  void ScrollTo(double value);
  void ScrollBy(double lines);
  double ScrollStep(bool page);
  // The top index follows the scroll bar's value.
  void FollowScrollBar(double value);
  // Selects the item and keeps it in view, with the selection event.
  void MoveSelectionTo(long index);
  void ShowSelection(Row& row);
  void ReleaseScrollBar();
  // AddItem without laying the rows out: a whole list is laid out once.
  HRESULT InsertRow(IKSOXmlElement* item, long index);

  ChildArray children_;
  InterfacePtr<IKSOXmlElement> model_;
  std::vector<Row> rows_;
  long topIndex_ = -1;
  COLORREF selectColor_ = 0x000000;
  COLORREF fontSelectColor_ = 0xFFFFFF;
  long selectType_ = kSelectable;
  long scrollBarVisible_ = kScrollBarAlways;
  long backgroundImage_ = -1;
  SIZE backgroundSize_{0, 0};
  long border_ = 0;
  long rowHeight_ = 15;
  InterfacePtr<IUnknown> scrollBar_;
  InterfacePtr<IValueControl> scrollValue_;
  InterfacePtr<IUnknown> scrollListener_;  // stands in for the list with its scroll bar
  bool scrollBarShown_ = true;
};
