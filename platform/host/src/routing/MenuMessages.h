#pragma once
// The window side of the framework's menus. Every entry of a framework menu
// carries its component's IUnknown as item data, so a window's menu messages
// reach the components without a table:
//  - WM_INITMENUPOPUP / WM_UNINITMENUPOPUP: the menu component whose entry
//    opens that submenu is told through IMenuListener (opening / closed);
//  - WM_MEASUREITEM / WM_DRAWITEM of owner-drawn menu entries: the entry's
//    IOwnerDrawItem;
//  - WM_COMMAND with a framework command id (10000-19999) from the window's
//    menu bar: the entry's IShortcutText Invoke.
// Anything else, or an entry without a component, is left to the window.
// The shortcut keys the menu bar's items show work while the window or one
// of its native controls has the keyboard (InvokeMenuBarShortcut, called by
// the window's key routing).
#include <windows.h>

#include "interfaces/Input.h"

// True when the message was a framework menu's, with its result.
bool RouteMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Invokes the item of the window's menu bar menus that carries the key; true
// when there was one.
bool InvokeMenuBarShortcut(HWND window, const KeyEvent& key);
