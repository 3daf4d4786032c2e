#pragma once
// Where a menu component's entry goes in the Win32 menu of its nearest menu
// ancestor. Menu groups own no Win32 menu: their members' entries lie in the
// group's menu, after the entries of the siblings before the group.
#include <windows.h>

#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Menus.h"

struct MenuSlot {
  InterfacePtr<IMenu> menu;
  long position = -1;  // -1: at the end
};

// The slot of a new entry, walking up the parents: an inserted menu group
// gives its menu and its next position; a menu group that is not gives the
// entry's place in the group's run (as FindReturningEntrySlot); otherwise the
// first parent answering IMenu gives the menu, and the entry is appended.
// E_FAIL without a menu ancestor.
HRESULT FindNewEntrySlot(IUnknown* component, MenuSlot* slot);

// The slot of an entry put back after it was hidden: after the entries of
// the visible siblings before the component, counted from the start of its
// parent's run of entries. E_FAIL without a menu ancestor.
HRESULT FindReturningEntrySlot(IUnknown* component, MenuSlot* slot);

// The number of Win32 entries that precede the child among the container's
// children: each visible sibling before it counts one, a menu group counts
// its number of members.
long EntriesBefore(IComponentContainer* container, IUnknown* child);
