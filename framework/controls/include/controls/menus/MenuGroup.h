#pragma once
// "menugroup": a run of entries inside its menu, with no Win32 menu of its
// own. Its members' entries go into the menu above it: appended while the
// group is not inserted, at the group's next position once an enclosing
// group has inserted it. Showing, hiding, enabling and disabling the group
// act on its members; the group's own flags keep their values.
#include "controls/menus/MenuChildren.h"
#include "controls/menus/MenuElement.h"
#include "core/containers/RadioGroup.h"
#include "interfaces/Menus.h"
#include "interfaces/VisualComponentFaces.h"

class MenuGroup : public AddFaces<MenuElement, IMenu, IMenuGroup, IMenuEntry, IImageOwner> {
 public:
  // Also answers IComponentContainer (its members) and IRadioGroup.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // The element part, then the members; "visible" and "enabled" of the
  // element then apply to the members. E_INVALIDARG for a null element.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IMenu: answered by the parent's (no menu and 0xFFFF without one).
  HMENU STDMETHODCALLTYPE GetMenuHandle() override;
  UINT STDMETHODCALLTYPE AllocateCommandId() override;

  // IMenuGroup. The next position is the enclosing inserted group's next
  // position (else 0), plus the entries of the siblings before the group,
  // plus the members but the last (the member being inserted).
  BOOL STDMETHODCALLTYPE IsInserted() override { return HasFlag(kInserted); }
  long STDMETHODCALLTYPE GetNextPosition() override;

  // IMenuEntry: a visible group that is not inserted becomes inserted, and
  // so do its nested groups; removing undoes it, nested groups first.
  HRESULT STDMETHODCALLTYPE InsertEntries() override;
  HRESULT STDMETHODCALLTYPE RemoveEntries() override;

  // IImageOwner: the radio group lets its members go.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

 protected:
  MenuGroup() : radio_(Identity()), children_(Identity(), &radio_) {}

  void ReleaseParts() override;

  // Pass the value to every member and fail, so that the group's own flag
  // keeps its value.
  HRESULT OnVisibilityChanged(BOOL visible) override;
  HRESULT OnEnabledChanged(BOOL enabled) override;

 private:
  RadioGroup radio_;
  MenuChildren children_;
};
