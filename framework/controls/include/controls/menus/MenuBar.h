#pragma once
// "menubar": the Win32 menu bar of a window. It hands out the command ids of
// its whole menu tree (10001 first) and, once its children are built, asks
// its owner (the window's IMenuBarHolder) to put it on the window.
#include "controls/menus/MenuChildren.h"
#include "controls/menus/MenuElement.h"
#include "interfaces/Menus.h"

class MenuBar : public AddFaces<MenuElement, IMenuBar, IMenu> {
 public:
  // Also answers IComponentContainer (its children).
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // Creates the Win32 menu bar, applies "visible" and "enabled", builds the
  // children, then attaches the bar to its owner when one is set.
  // E_INVALIDARG for a null element.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IMenuBar. The owner is not held: it holds the bar.
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** owner) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override;

  // IMenu
  HMENU STDMETHODCALLTYPE GetMenuHandle() override { return bar_; }
  UINT STDMETHODCALLTYPE AllocateCommandId() override;

 protected:
  MenuBar() : children_(Identity(), nullptr) {}

  void ReleaseParts() override;

 private:
  MenuChildren children_;
  HMENU bar_ = nullptr;
  WORD lastCommandId_ = kFrameworkCommandBase;
  IUnknown* owner_ = nullptr;
};
