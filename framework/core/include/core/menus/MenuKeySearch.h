#pragma once
// Finding the menu item that carries a shortcut key, for the key handlers of
// popup menus and menu bars.
#include <windows.h>

#include "interfaces/ComponentContainer.h"
#include "interfaces/MenuItems.h"

// The first item under the container, depth first in child order (submenus
// and menu groups included), whose IShortcutKey holds the key with exactly
// these modifiers; letters compare without case. E_FAIL when none does.
HRESULT FindMenuItemByKey(IComponentContainer* menu, ULONG key, ULONG modifiers, IShortcutText** item);
