/*
 * Searches a menu and its submenus, depth first, for the item with a given shortcut key. The first
 * match in child order ends the search, and a submenu is searched before the siblings that follow
 * it.
 */
#include "core/menus/MenuKeySearch.h"

#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"

namespace {

// Key codes of characters are the characters themselves; named keys lie far
// above them and have no case.
ULONG UpperKey(ULONG key) { return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key; }

}  // namespace

HRESULT FindMenuItemByKey(IComponentContainer* menu, ULONG key, ULONG modifiers, IShortcutText** item) {
  if (!item) return E_INVALIDARG;
  *item = nullptr;
  if (!menu) return E_FAIL;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(menu)) {
    auto shortcut = FaceOf<IShortcutKey>(child.Get());
    ULONG childKey = 0;
    ULONG childModifiers = 0;
    // Letters match in either case, since 'a' (97) is folded to 'A' (65) on both sides, but the
    // modifiers must be equal.
    if (shortcut.IsSet() && SUCCEEDED(shortcut->GetShortcutKey(&childKey, &childModifiers)) &&
        UpperKey(childKey) == UpperKey(key) && childModifiers == modifiers) {
      auto text = FaceOf<IShortcutText>(child.Get());
      // A matching child without IShortcutText does not end the search; it may still be a
      // container with a match inside.
      if (text.IsSet()) return text.CopyTo(item);
    }
    auto submenu = FaceOf<IComponentContainer>(child.Get());
    if (submenu.IsSet() && SUCCEEDED(FindMenuItemByKey(submenu.Get(), key, modifiers, item))) return S_OK;
  }
  return E_FAIL;
}
