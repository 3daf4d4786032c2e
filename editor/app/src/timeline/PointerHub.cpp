/*
 * Connects hit testing and dragging in one window to a growing set of items. currentItem_ holds an
 * item's number, and two sources use it as an index into the pressed flags and points, so one drag
 * element can serve all items. Init builds this wiring and must succeed before items are added or
 * a window is attached.
 */
#include "app/PointerHub.h"

PointerHub::~PointerHub() { DetachWindow(); }

HRESULT PointerHub::Init() {
  drag_ = Make<CDragElement>();
  hitTest_ = Make<CHotSpotElement>();
  hitRects_ = Make<RectCollection>();
  pressSelector_ = Make<CMultiSelectNode>();
  // -1 stands for no current item.
  currentItem_ = Make<CIntegerHolder>(-1);
  points_ = Make<PointCollection>();
  pressedFlags_ = Make<ValueCollection>();
  hoverSelector_ = Make<CMultiSelectNode>();
  notPressed_ = Make<CNotElement>();
  pointSource_ = Make<PointSource>();
  pressedSource_ = Make<ValueSource>();
  // Checked together, before the first of these pointers is used for wiring.
  if (!drag_ || !hitTest_ || !hitRects_ || !pressSelector_ || !currentItem_ || !points_ || !pressedFlags_ ||
      !hoverSelector_ || !notPressed_ || !pointSource_ || !pressedSource_)
    return E_OUTOFMEMORY;
  for (HRESULT hr : {pointSource_->index.PointAt(currentItem_), pointSource_->collection.PointAt(points_),
                     pressedSource_->index.PointAt(currentItem_), pressedSource_->collection.PointAt(pressedFlags_),
                     notPressed_->input.PointAt(pressedSource_), hitTest_->spots.PointAt(hitRects_)}) {
    if (FAILED(hr)) return hr;
  }
  drag_->BindPressed(pressedSource_);
  drag_->BindPoint(pointSource_);
  hitTest_->BindPressedIndex(pressSelector_);
  hitTest_->BindHoverIndex(hoverSelector_);
  return S_OK;
}

HRESULT PointerHub::AddBaseItem(CBooleanVariable* pressed, CPointVariable* points, CursorCollection* cursors,
                                PointerItem** made) {
  *made = nullptr;
  // currentItem_ is null until Init has created it, so this catches items added too early.
  if (!currentItem_) return E_UNEXPECTED;
  if (!pressed || !points) return E_POINTER;
  // The item's number is the count so far, and it has to match the place of its leaves in points_
  // and pressedFlags_: the first item is 0 and uses leaf 0 of both.
  PointerItem* item = Make<PointerItem>(itemCount_);
  if (!item) return E_OUTOFMEMORY;
  ++itemCount_;
  item->BindItem(currentItem_);
  if (cursors) {
    // The selector is active only while the current item is not pressed, so the cursor does not
    // change in the middle of a drag.
    HRESULT hr = item->Selector().active.PointAt(notPressed_);
    if (SUCCEEDED(hr)) hr = item->Cursors().AddCollection(cursors);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = points_->AddLeaf(points);
  if (SUCCEEDED(hr)) hr = pressedFlags_->AddLeaf(pressed);
  if (FAILED(hr)) return hr;
  *made = item;
  return S_OK;
}

HRESULT PointerHub::AddItem(CBooleanVariable* pressed, CPointVariable* points, CRectValue* hitRect,
                            CursorCollection* cursors) {
  // Tested before AddBaseItem, which already uses up a number and extends the lists.
  if (!hitRect) return E_POINTER;
  PointerItem* item = nullptr;
  HRESULT hr = AddBaseItem(pressed, points, cursors, &item);
  if (SUCCEEDED(hr)) hr = hitRects_->AddLeaf(hitRect);
  // The rect and the two selector entries are added side by side, so that a hit rect's index picks
  // the matching entry in both selectors.
  if (SUCCEEDED(hr)) hr = pressSelector_->AddItem(item);
  if (SUCCEEDED(hr)) hr = hoverSelector_->AddItem(&item->Hover());
  return hr;
}

HRESULT PointerHub::AddZonedItem(CBooleanVariable* pressed, CPointVariable* points, RectCollection* hitRects,
                                 CIntegerVariable* zone, CursorCollection* cursors) {
  if (!hitRects) return E_POINTER;
  PointerItem* item = nullptr;
  HRESULT hr = AddBaseItem(pressed, points, cursors, &item);
  if (FAILED(hr)) return hr;
  item->BindZone(zone);
  hr = hitRects_->AddCollection(hitRects);
  // The item's rects act as its zones. Both selectors get the same collection that went into
  // hitRects_, which keeps their indexes in step with it.
  if (SUCCEEDED(hr)) hr = pressSelector_->AddList(hitRects, item);
  if (SUCCEEDED(hr)) hr = hoverSelector_->AddList(hitRects, &item->Hover());
  return hr;
}

void PointerHub::AttachWindow(CQVWindow* window) {
  DetachWindow();
  // Without a completed Init there is nothing to attach, and window_ stays null after the detach
  // above.
  if (!hitTest_ || !drag_) return;
  window_ = window;
  hitTest_->Attach(window);
  drag_->Attach(window);
}

void PointerHub::DetachWindow() {
  // The tests let the destructor run this after an Init that failed or was not called.
  if (hitTest_) hitTest_->Detach();
  if (drag_) drag_->Detach();
  window_ = nullptr;
}
