#pragma once
// The popup and context menus of a host (a window, a menu button): opens the
// menu whose region holds a click point, and keeps every menu region in
// proportion to a window that is resized. Only children answering IPopupMenu
// take part; other children are passed over. Hosts embed one.
#include <windows.h>

#include "core/collections/SortedPairVector.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/PopupMenuFace.h"

class DynamicLayoutManager {
 public:
  DynamicLayoutManager() = default;
  ~DynamicLayoutManager() { ClearPlacements(); }
  DynamicLayoutManager(const DynamicLayoutManager&) = delete;
  DynamicLayoutManager& operator=(const DynamicLayoutManager&) = delete;

  // Takes the host's child collection (its IID_IChildCollectionFace, as
  // IComponentContainer). E_INVALIDARG for null, E_FAIL when attached
  // already; otherwise the host's answer.
  HRESULT Attach(IUnknown* host);
  // The host's children, AddRef'd; E_INVALIDARG for a null out or when not
  // attached.
  HRESULT GetContainer(IComponentContainer** out) const;

  // Shows the first menu, in child order, whose region holds the point (left
  // and top edges inside, right and bottom outside); a menu without a region
  // covers the whole host. A plain click (context 0) considers only menus of
  // mode 0, a right click only the others. E_FAIL when not attached or when
  // no menu holds the point; else the menu's Show result.
  HRESULT OpenMenuAt(POINT point, BOOL context, BOOL fromWindow);

  // Remembers each menu's region in percent of the host's size. Nothing
  // happens for a null host, when not attached, or while the host has no
  // area (a width or height of 0).
  void RecordPlacements(IUnknown* host);
  // Sets the region of each recorded menu from its percentages of the size.
  void ApplyPlacements(SIZE hostSize);
  void ClearPlacements() { placements_.Clear(); }

  // The host size of the last recording; -1, -1 before the first.
  SIZE RecordedHostSize() const { return recordedSize_; }

 private:
  // A region in percent of the host: left, top, width, height, each 0..100.
  struct Placement {
    InterfacePtr<IPopupMenu> menu;
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
  };

  SIZE HostSize() const;

  InterfacePtr<IComponentContainer> container_;
  SortedPairVector<IPopupMenu*, Placement> placements_;  // by the menu's address
  SIZE recordedSize_{-1, -1};
};
