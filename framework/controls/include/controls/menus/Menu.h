#pragma once
// "menu": a drop-down (in a menu bar) or cascading (in a menu, menu group or
// popup menu) Win32 popup menu with an entry in its parent's menu. Its
// entry is drawn by Windows in a menu bar, else owner-drawn. Command ids come
// from the root of the menu tree. Its opening and closing go to its
// listeners and then to its nested menus. Built, and again as it opens, it
// hides the separators that would divide nothing.
#include "controls/menus/LabelledMenuElement.h"
#include "controls/menus/MenuChildren.h"
#include "controls/menus/SeparatorTidy.h"
#include "core/components/ComponentFaces.h"
#include "core/containers/RadioGroup.h"
#include "interfaces/Events.h"
#include "interfaces/MenuItems.h"
#include "interfaces/Menus.h"
#include "interfaces/VisualComponentFaces.h"

class Menu : public AddFaces<EventSourceFace<LabelledMenuElement>,
                             IMenu,
                             IImageOwner,
                             IOwnerDrawItem,
                             IMenuListener> {
 public:
  // Also answers IComponentContainer (its children) and IRadioGroup.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // Creates the popup menu, puts its entry in the parent's menu, applies the
  // labelled configure (state and label) to it, then builds the children.
  // E_INVALIDARG for a null element or when no popup menu can be made.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IMenu: its own popup menu; ids from the parent (0xFFFF without one).
  HMENU STDMETHODCALLTYPE GetMenuHandle() override { return popup_; }
  UINT STDMETHODCALLTYPE AllocateCommandId() override;

  // IImageOwner: the radio group lets its members go.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // IOwnerDrawItem: the label in the default GUI font between two check
  // columns; Windows draws the submenu arrow.
  HRESULT STDMETHODCALLTYPE Measure(HWND window, SIZE* size) override;
  HRESULT STDMETHODCALLTYPE Draw(HWND window, const DRAWITEMSTRUCT* item) override;

  // IMenuListener: the menu's listeners, then its children, are told; then
  // the separators are tidied, after whatever they changed.
  HRESULT STDMETHODCALLTYPE MenuOpening(IUnknown* menu) override;
  HRESULT STDMETHODCALLTYPE MenuClosed(IUnknown* menu) override;

 protected:
  Menu() : AddFaces(MFT_OWNERDRAW), radio_(Identity()), children_(Identity(), &radio_) {}

  void ReleaseParts() override;
  HMENU EntrySubmenu() const override { return popup_; }

 private:
  RadioGroup radio_;
  MenuChildren children_;
  SeparatorTidy separators_;
  HMENU popup_ = nullptr;
};
