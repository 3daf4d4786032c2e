#pragma once
// "popupmenu" and "contextmenu": a Win32 popup menu anchored at an owner
// component, opened by Show (its host's click in its region, a menu button)
// or by one of its items' shortcut keys. Its items exist only while it is
// open: each opening builds them from the element (their command ids start
// at 10001 again), tracks the menu, runs the chosen item's command and
// destroys them. Its IMenuListener listeners are told of the opening and
// the closing; after the opening's, the separators that would divide
// nothing are hidden.
#include <optional>

#include "controls/menus/MenuChildren.h"
#include "controls/menus/MenuElement.h"
#include "controls/menus/SeparatorTidy.h"
#include "core/com/InterfacePtr.h"
#include "core/components/ComponentFaces.h"
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/KeyHandler.h"
#include "interfaces/Menus.h"
#include "interfaces/PopupMenuFace.h"
#include "interfaces/VisualComponentFaces.h"

class PopupMenu : public AddFaces<EventSourceFace<MenuElement>, IPopupMenu, IImageOwner, IMenu, IKeyHandler> {
 public:
  // Also answers IComponentContainer (its items while open).
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // Creates the (empty) popup menu, applies "visible" and "enabled",
  // registers the shortcut handler with the window's focus manager and reads
  // "region" ("left,top,right,bottom"). A "popupmenu" opens on plain clicks,
  // a "contextmenu" on right clicks. 0x80040009 when configured already,
  // E_INVALIDARG for a null element or a region that is not a rectangle.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IPopupMenu. Show opens the menu at the point (in the owner's
  // coordinates, or the window's client coordinates when `fromWindow`), or
  // without one below (or above) its region; it returns when the menu
  // closes: S_OK when nothing was chosen, OSTREL_S_COMMANDCHOSEN when an item was.
  // 0x80040009 before Configure, E_FAIL without an owner in a window.
  HRESULT STDMETHODCALLTYPE Show(const POINT* point, BOOL fromWindow) override;
  HRESULT STDMETHODCALLTYPE GetRegion(RECT* region) override;
  HRESULT STDMETHODCALLTYPE SetRegion(const RECT* region) override;
  // The owner is not held: it holds the popup (as its parent).
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** owner) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override;
  HRESULT STDMETHODCALLTYPE SetMode(long mode) override;
  long STDMETHODCALLTYPE GetMode() override { return mode_; }
  // Closes the open menu (WM_CANCELMODE to the owner's window).
  HRESULT STDMETHODCALLTYPE Cancel() override;

  // IImageOwner: leaves the focus manager (which holds the popup) and
  // destroys open items.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // IMenu: the popup menu and its own command ids.
  HMENU STDMETHODCALLTYPE GetMenuHandle() override { return menu_; }
  UINT STDMETHODCALLTYPE AllocateCommandId() override { return ++lastCommandId_; }

  // IKeyHandler: a key press (flag bit 0) that one of the items carries as
  // its shortcut runs that item's command. The items are built for the
  // search and destroyed again. E_FAIL when no item carries the key.
  HRESULT STDMETHODCALLTYPE HandleKey(const KeyEvent* key) override;

 protected:
  PopupMenu() : children_(Identity(), nullptr) {}

  void ReleaseParts() override;
  void OnParentLost(IComponentContainer* parent) override;

 private:
  // The owner's window and the owner's origin in its client area.
  HRESULT FindOwnerWindow(HWND* window, POINT* origin);
  // The region clipped to the owner's size, with a warning per clipped edge.
  RECT RegionInOwner();
  // The item whose entry carries a chosen framework id (10000-19999) runs
  // its command; other ids, and entries of no item, go to the window as
  // WM_COMMAND.
  void RouteCommand(HWND window, UINT commandId);
  // Builds the items and tells the listeners that the menu opens.
  void Open();
  // Tells the listeners that it closed and destroys the items.
  void Close();
  void DropItems();
  void UnregisterKeyHandler();

  MenuChildren children_;
  SeparatorTidy separators_;
  HMENU menu_ = nullptr;
  WORD lastCommandId_ = kFrameworkCommandBase;
  IUnknown* owner_ = nullptr;
  std::optional<RECT> region_;
  bool open_ = false;
  long mode_ = 1;
  InterfacePtr<IFocusManager> focus_;  // while the key handler is registered
  InterfacePtr<IUnknown> keyHandler_;  // the registered stand-in for this menu
};
