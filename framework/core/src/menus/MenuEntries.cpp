/*
 * Leads from a Win32 menu item back to the component whose pointer is stored as its item data, and
 * invokes the component behind a command id.
 */
#include "core/menus/MenuEntries.h"

#include "core/com/FaceOf.h"
#include "interfaces/MenuItems.h"
#include "interfaces/Menus.h"

IUnknown* MenuEntryComponent(HMENU menu, UINT item, bool byPosition, HMENU* submenu) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA | MIIM_SUBMENU;
  // A null menu or failed query zeroes info, so the component and the submenu both come back null.
  if (!menu || !GetMenuItemInfoA(menu, item, byPosition ? TRUE : FALSE, &info)) info = MENUITEMINFOA{};
  if (submenu) *submenu = info.hSubMenu;
  return reinterpret_cast<IUnknown*>(info.dwItemData);
}

bool InvokeMenuCommand(HMENU menu, UINT commandId) {
  // Ids outside the framework's range are turned away before their item data is read as a pointer.
  if (commandId < kFrameworkCommandBase || commandId > kLastFrameworkCommandId) return false;
  const auto item = FaceOf<IShortcutText>(MenuEntryComponent(menu, commandId, false));
  if (!item.IsSet()) return false;
  item->Invoke();
  return true;
}
