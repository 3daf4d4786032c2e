#pragma once
// The framework's menu entries carry their component's IUnknown (not held)
// as Win32 item data: the road from a menu message back to the component.
#include <windows.h>
#include <unknwn.h>

// The component of an entry of `menu`, by position or by command id (Win32
// searches the submenus for an id), and the submenu the entry opens; null
// when there is no such entry or it carries no component.
IUnknown* MenuEntryComponent(HMENU menu, UINT item, bool byPosition, HMENU* submenu = nullptr);

// Invokes the item of a framework command id (10000-19999) of `menu` or its
// submenus through its IShortcutText; false when no such item answers.
bool InvokeMenuCommand(HMENU menu, UINT commandId);
