#pragma once
// The menu containers: menu bars, menus, menu groups and the window side
// that puts a menu bar on itself. Command ids of one menu tree are 16-bit and
// come from its root (a menu bar or a popup menu); the first is 10001.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IMenu, 0x908185A0, 0x436C, 0x11D4, 0x82, 0xE1, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);
OSTREL_GUID(IID_IMenuBar, 0xA0E1F2E2, 0x5E85, 0x11D4, 0x94, 0xF4, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IMenuGroup, 0x672D8FD0, 0x366D, 0x423B, 0x9B, 0x3F, 0x9D, 0x78, 0x97, 0xD5, 0x7A, 0xD1);
OSTREL_GUID(IID_IMenuEntry, 0x373D6363, 0x4932, 0x11D4, 0x94, 0xF2, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IMenuBarHolder, 0x5FAF0BC6, 0x8081, 0x4717, 0xAA, 0x05, 0xDC, 0x9C, 0xEF, 0x5D, 0xBC, 0xC5);

// The command ids the framework's menus hand out: a framework command
// (10000-19999) is routed to the item whose entry carries it.
inline constexpr UINT kFirstMenuCommandId = 10001;
inline constexpr UINT kLastFrameworkCommandId = 19999;
inline constexpr UINT kFrameworkCommandBase = 10000;
// What AllocateCommandId gives without a menu above.
inline constexpr UINT kNoMenuCommandId = 0xFFFF;

// Anything that owns or forwards to a Win32 menu.
struct IMenu : IUnknown {
  // 3: the Win32 menu the children insert their entries into (null without one).
  virtual HMENU STDMETHODCALLTYPE GetMenuHandle() = 0;
  // 4: a fresh command id from the root of the menu tree.
  virtual UINT STDMETHODCALLTYPE AllocateCommandId() = 0;
};

// The window's menu bar component.
struct IMenuBar : IUnknown {
  // 3: the owner AddRef'd; E_FAIL for a null out or when none is set.
  virtual HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** owner) = 0;
  // 4: the owner (the window's IMenuBarHolder), told of the bar at Configure.
  virtual HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) = 0;
};

// The window's side of a menu bar: puts the bar's Win32 menu on the window.
struct IMenuBarHolder : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AttachMenuBar(IMenuBar* bar) = 0;  // 3
};

// A run of entries inside a menu, with no Win32 menu of its own.
struct IMenuGroup : IUnknown {
  virtual BOOL STDMETHODCALLTYPE IsInserted() = 0;  // 3
  // 4: the Win32 position of the entry of the member being inserted.
  virtual long STDMETHODCALLTYPE GetNextPosition() = 0;
};

// Puts a group's members into its menu, or takes them out.
struct IMenuEntry : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE InsertEntries() = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE RemoveEntries() = 0;  // 4
};

OSTREL_INTERFACE_ID(IMenu, IID_IMenu);
OSTREL_INTERFACE_ID(IMenuBar, IID_IMenuBar);
OSTREL_INTERFACE_ID(IMenuBarHolder, IID_IMenuBarHolder);
OSTREL_INTERFACE_ID(IMenuGroup, IID_IMenuGroup);
OSTREL_INTERFACE_ID(IMenuEntry, IID_IMenuEntry);
