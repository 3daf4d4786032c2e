#pragma once
// Routes the pointer on one window to the draggable items of a view. Each
// item brings its pressed flag, the sink of its pointer points, its hit
// rectangle (or a list of zone rectangles) and, optionally, the cursors of
// its zones. A press makes the item whose rectangle holds the point (the
// first in item order) current; from then until the release its flag is
// true and it receives every point. Hovering picks the hovered zone's cursor
// while no item is being dragged.
#include "app/CursorElements.h"
#include "app/DataflowElementList.h"
#include "app/LogicNodes.h"
#include "app/MouseElements.h"
#include "app/StringListNodes.h"
#include "app/ViewCollections.h"

class PointerHub : public CDataflowElement {
 public:
  // Leaves the window; the elements go with the list.
  ~PointerHub() override;
  // E_OUTOFMEMORY when an inner element cannot be made.
  HRESULT Init();
  HRESULT AddItem(CBooleanVariable* pressed, CPointVariable* points, CRectValue* hitRect, CursorCollection* cursors);
  // Hits on the list's rectangles tell the item their place in the list,
  // which it also writes to `zone`.
  HRESULT AddZonedItem(CBooleanVariable* pressed, CPointVariable* points, RectCollection* hitRects,
                       CIntegerVariable* zone, CursorCollection* cursors);
  // The hit test is attached first, so it hears each press before the drag.
  void AttachWindow(CQVWindow* window);
  void DetachWindow();
  // -1 until a press on an item, then the last pressed item.
  const CIntegerValue* CurrentItem() const { return currentItem_; }
  int GetItemCount() const { return itemCount_; }

 private:
  template <typename Element, typename... Args>
  Element* Make(Args&&... args) {
    return MakeOwned<Element>(elements_, std::forward<Args>(args)...);
  }
  // The item with its cursors, pressed flag and point sink; its hit
  // rectangles are the caller's to add.
  HRESULT AddBaseItem(CBooleanVariable* pressed, CPointVariable* points, CursorCollection* cursors,
                      PointerItem** made);

  CQVWindow* window_ = nullptr;
  // The hub's inner elements and its items.
  CDataflowElementList elements_;
  CDragElement* drag_ = nullptr;
  CHotSpotElement* hitTest_ = nullptr;
  RectCollection* hitRects_ = nullptr;
  CMultiSelectNode* pressSelector_ = nullptr;
  CIntegerHolder* currentItem_ = nullptr;
  PointCollection* points_ = nullptr;
  ValueCollection* pressedFlags_ = nullptr;
  CMultiSelectNode* hoverSelector_ = nullptr;
  CNotElement* notPressed_ = nullptr;
  PointSource* pointSource_ = nullptr;
  ValueSource* pressedSource_ = nullptr;
  int itemCount_ = 0;
};
