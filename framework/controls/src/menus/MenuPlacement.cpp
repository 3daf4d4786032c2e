#include "controls/menus/MenuPlacement.h"

#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/Component.h"

namespace {

InterfacePtr<IComponentContainer> ParentOf(IUnknown* component) {
  InterfacePtr<IComponentContainer> parent;
  auto face = FaceOf<IOstrelComponent>(component);
  if (face.IsSet()) face->GetParent(parent.Receive());
  return parent;
}

bool SameObject(IUnknown* a, IUnknown* b) { return FaceOf<IUnknown>(a).Get() == FaceOf<IUnknown>(b).Get(); }

// The position of the first entry of the container's run in its Win32 menu,
// and that menu: 0 for a container with a Win32 menu of its own; for a menu
// group, its own position among its parent's entries.
HRESULT RunStart(IComponentContainer* container, MenuSlot* slot) {
  if (!FaceOf<IMenuGroup>(container).IsSet()) {
    slot->menu = FaceOf<IMenu>(container);
    slot->position = 0;
    return slot->menu.IsSet() ? S_OK : E_FAIL;
  }
  InterfacePtr<IComponentContainer> parent = ParentOf(container);
  if (!parent.IsSet()) return E_FAIL;
  HRESULT hr = RunStart(parent.Get(), slot);
  if (SUCCEEDED(hr)) slot->position += EntriesBefore(parent.Get(), container);
  return hr;
}

}  // namespace

long EntriesBefore(IComponentContainer* container, IUnknown* child) {
  long entries = 0;
  for (const InterfacePtr<IUnknown>& sibling : ChildrenOf(container)) {
    if (SameObject(sibling.Get(), child)) break;
    auto members = FaceOf<IComponentContainer>(sibling.Get());
    if (FaceOf<IMenuGroup>(sibling.Get()).IsSet() && members.IsSet()) {
      entries += members->GetCount();
      continue;
    }
    auto component = FaceOf<IOstrelComponent>(sibling.Get());
    if (component.IsSet() && component->IsVisible()) ++entries;
  }
  return entries;
}

HRESULT FindNewEntrySlot(IUnknown* component, MenuSlot* slot) {
  if (!slot) return E_INVALIDARG;
  for (InterfacePtr<IComponentContainer> parent = ParentOf(component); parent.IsSet();
       parent = ParentOf(parent.Get())) {
    auto group = FaceOf<IMenuGroup>(parent.Get());
    if (group.IsSet() && group->IsInserted()) {
      slot->menu = FaceOf<IMenu>(parent.Get());
      slot->position = group->GetNextPosition();
      return slot->menu.IsSet() ? S_OK : E_FAIL;
    }
    // A group placed in a menu keeps its run where it stands: a member added
    // after the menu was built goes before the entries that follow the
    // group, not after them.
    if (group.IsSet()) return FindReturningEntrySlot(component, slot);
    slot->menu = FaceOf<IMenu>(parent.Get());
    if (slot->menu.IsSet()) {
      slot->position = -1;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT FindReturningEntrySlot(IUnknown* component, MenuSlot* slot) {
  if (!slot) return E_INVALIDARG;
  InterfacePtr<IComponentContainer> parent = ParentOf(component);
  if (!parent.IsSet()) return E_FAIL;
  HRESULT hr = RunStart(parent.Get(), slot);
  if (SUCCEEDED(hr)) slot->position += EntriesBefore(parent.Get(), component);
  return hr;
}
