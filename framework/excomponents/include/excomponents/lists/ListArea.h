#pragma once
// "listarea": stacks its items top to bottom, each as wide as the area and as
// high as its minimum (or the height it asked for), "VGap" pixels apart and
// below the top, and scrolls them by pixels: 20 a line or key, 60 a wheel
// notch, the view's height a page. A scroll bar handed to it (IScrollBarClient)
// follows the scroll offset and drives it; items come from the layout
// definitions its "listitem" children name, or through IGridElement.
//
// Attributes: "selecttype" ("singleline", "multiline"), "background" (colour
// or image), "border" (edge strips, black at the top left and white at the
// bottom right), "VGap", "HGap", "minsize", "maxsize". Children: "listitem"
// with "layoutdefinition".
#include <map>

#include "excomponents/areas/AreaBase.h"
#include "interfaces/ExtendedFaces.h"
#include "interfaces/GridFamily.h"

class ListArea final
    : public AddFaces<AreaBase, IMouseInput, IMouseWheelInput, IGridElement, IScrollBarClient, IValueListener,
                      IScrollListener> {
 public:
  static constexpr long kLineStep = 20;
  static constexpr long kWheelStep = 60;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  HRESULT LayOut() override;
  HRESULT ChildSizeRequested(IUnknown* child, SIZE size) override;

  // IGridElement
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* element, long* index) override;
  HRESULT STDMETHODCALLTYPE Relayout() override { return LayOut(); }
  HRESULT STDMETHODCALLTYPE RemoveRow(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAllRows() override;
  long STDMETHODCALLTYPE GetFirstVisibleRow() override { return firstVisible_; }
  HRESULT STDMETHODCALLTYPE ScrollToRow(long*) override;
  long STDMETHODCALLTYPE GetRowCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE Reserved8(long, long) override { return E_NOTIMPL; }
  // IScrollBarClient
  HRESULT STDMETHODCALLTYPE SetScrollBar(IUnknown* bar) override;
  HRESULT STDMETHODCALLTYPE Reserved4() override { return 0x80040009; }
  // IValueListener: the bar's arrows and track.
  HRESULT STDMETHODCALLTYPE SteppedLineDown(IUnknown*) override { return ScrollBy(-kLineStep); }
  HRESULT STDMETHODCALLTYPE SteppedLineUp(IUnknown*) override { return ScrollBy(kLineStep); }
  HRESULT STDMETHODCALLTYPE SteppedPageDown(IUnknown*) override { return ScrollBy(-ViewHeight()); }
  HRESULT STDMETHODCALLTYPE SteppedPageUp(IUnknown*) override { return ScrollBy(ViewHeight()); }
  // IScrollListener: the thumb.
  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl*) override;
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl* sender, double value) override;
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl*) override;
  // IMouseInput: a click on an item lands here, so that the area takes the
  // focus (and with it the keys) when it is focusable.
  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override;
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent*) override { return S_OK; }
  // IMouseWheelInput
  HRESULT STDMETHODCALLTYPE OnMouseWheel(const MouseWheelEvent* event) override;
  // IKeyboardInput: arrows, pages, Home and End scroll; E_FAIL for others.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent*) override { return E_NOTIMPL; }

  // Moves the view by `delta` pixels (forward when positive), kept between
  // the top and the end of the content; E_FAIL when already at the end.
  HRESULT ScrollBy(long delta);
  long ScrollOffset() const { return offset_; }
  long ContentHeight() const { return contentHeight_; }
  long LastVisibleRow() const { return lastVisible_; }
  long SelectFlags() const { return selectFlags_; }

 private:
  long ViewHeight();
  long MaxOffset();
  // Places the items for the current offset; the content height is that of
  // the whole list.
  void PlaceItems();
  void UpdateScrollBar();

  InterfacePtr<IValueControl> scrollBar_;
  std::map<IUnknown*, long> itemHeights_;  // by the item's identity
  long selectFlags_ = 1;
  long firstVisible_ = -1;
  long lastVisible_ = -1;
  long vgap_ = 0;
  long hgap_ = 0;
  long contentHeight_ = 0;
  long offset_ = 0;
  long itemCount_ = 0;
  bool tracking_ = false;
};
