#pragma once
// The children of the menu containers (menu bars, menus, menu groups, popup
// menus). A child that joins is offered to the container's radio group; a
// child that leaves (by any road) leaves the group and drops its parent, so
// that its entry leaves the Win32 menu with it.
#include "core/containers/ChildCollection.h"
#include "core/containers/RadioGroup.h"

class MenuChildren final : public ChildCollection {
 public:
  // `owner`: the container's controlling IUnknown (not held); `group`: its
  // radio group, or null.
  MenuChildren(IUnknown* owner, RadioGroup* group) : ChildCollection(owner), group_(group) {}

  HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override;

 private:
  RadioGroup* group_;
};

// Tells the menu's children that answer IMenuListener that `menu` is opening
// (or closed), in child order.
void PassMenuEvent(IComponentContainer* children, IUnknown* menu, bool opening);
