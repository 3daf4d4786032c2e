/*
 * Handles a run of entries that has no Win32 menu of its own but stands inside the parent's menu.
 * The handle and the command ids come from the parent's IMenu, so a request from a nested group
 * climbs until it reaches a real menu. Visibility, enabling, insertion and removal are handed on
 * to the members.
 */
#include "controls/menus/MenuGroup.h"

#include "controls/menus/MenuPlacement.h"
#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/Component.h"

HRESULT MenuGroup::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IComponentContainer)) {
    return Answer(static_cast<IComponentContainer*>(&children_), out);
  }
  if (out && IsEqualIID(iid, IID_IRadioGroup)) return Answer(static_cast<IRadioGroup*>(&radio_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void MenuGroup::ReleaseParts() {
  children_.RemoveAll();
  radio_.DestroyGroup(0);
}

HRESULT MenuGroup::Configure(IKSOXmlElement* element) {
  HRESULT hr = MenuElement::Configure(element);
  if (FAILED(hr)) return hr;
  // A failure here does not stop the state from being applied to the members that were built; it
  // is returned at the end.
  hr = BuildChildren(element);
  // The group's state took no effect while it had no members.
  AttributeReader reader = Reader(element);
  BOOL visible = TRUE;
  BOOL enabled = TRUE;
  if (reader.ReadBool("visible", &visible, false) && !visible) SetVisible(FALSE);
  if (reader.ReadBool("enabled", &enabled, false) && !enabled) SetEnabled(FALSE);
  return hr;
}

HMENU MenuGroup::GetMenuHandle() {
  auto menu = FaceOf<IMenu>(Parent().Get());
  return menu.IsSet() ? menu->GetMenuHandle() : nullptr;
}

UINT MenuGroup::AllocateCommandId() {
  auto menu = FaceOf<IMenu>(Parent().Get());
  return menu.IsSet() ? menu->AllocateCommandId() : kNoMenuCommandId;
}

long MenuGroup::GetNextPosition() {
  InterfacePtr<IComponentContainer> parent = Parent();
  auto enclosing = FaceOf<IMenuGroup>(parent.Get());
  const long base = enclosing.IsSet() && enclosing->IsInserted() ? enclosing->GetNextPosition() : 0;
  const long before = parent.IsSet() ? EntriesBefore(parent.Get(), Identity()) : 0;
  const long members = children_.GetCount();
  // The member being placed is already in the collection, hence the one taken off. With two
  // entries before the group and three members, the newest goes to 0 + 2 + 3 - 1 = 4, after
  // members at 2 and 3.
  return base + before + members - (members > 0 ? 1 : 0);
}

HRESULT MenuGroup::InsertEntries() {
  if (HasFlag(kInserted) || !HasFlag(kVisible)) return S_OK;
  // Set before the nested entries go in, because placement asks an enclosing group whether it is
  // inserted.
  SetFlag(kInserted, true);
  ForEachChildAs<IMenuEntry>(&children_, [](IMenuEntry* nested) { nested->InsertEntries(); });
  return S_OK;
}

HRESULT MenuGroup::RemoveEntries() {
  if (!HasFlag(kInserted)) return S_OK;
  ForEachChildAs<IMenuEntry>(&children_, [](IMenuEntry* nested) { nested->RemoveEntries(); });
  SetFlag(kInserted, false);
  return S_OK;
}

HRESULT MenuGroup::ReleaseResources() {
  radio_.DestroyGroup(0);
  return S_OK;
}

HRESULT MenuGroup::OnVisibilityChanged(BOOL visible) {
  ForEachChildAs<IOstrelComponent>(&children_, [&](IOstrelComponent* member) { member->SetVisible(visible); });
  // The failure makes SetVisible restore the group's own flag although the members have changed.
  // Configure relies on this: its second SetVisible(FALSE) would otherwise return early and never
  // reach the new members.
  return E_FAIL;
}

HRESULT MenuGroup::OnEnabledChanged(BOOL enabled) {
  ForEachChildAs<IOstrelComponent>(&children_, [&](IOstrelComponent* member) { member->SetEnabled(enabled); });
  return E_FAIL;
}
