#pragma once
// The menu actor's faces: IKestrinMenuActor, through which a window manager
// enables, checks, renames, adds and removes menu items, and
// IKestrinMenuActorClient, through which the actor tells the manager of
// openings, choices and toggles.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(CLSID_MenuActor, 0x772E1AA3, 0xBAA3, 0x11D5, 0x93, 0x7A, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_SingleMenuActor, 0x59460033, 0x54C2, 0x4CD2, 0xB0, 0x5F, 0x53, 0xBE, 0xED, 0x78, 0x7C, 0x07);
OSTREL_GUID(IID_IKestrinMenuActor, 0x772E1AA1, 0xBAA3, 0x11D5, 0x93, 0x7A, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinMenuActorClient, 0x772E1AA2, 0xBAA3, 0x11D5, 0x93, 0x7A, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);

// Items are found by role (slots 3, 4, 8) or, in the layout's XML below the
// actor's root menu, by a parent element (its element name and "role") and a
// position among the parent's children (slots 5, 6, 7, 10).
struct IKestrinMenuActor : IUnknown {
  // 3 and 4: `count` role texts follow, each a `const char*` (never a bare
  // 0: it would not be pointer-sized on 64-bit). Variadic, so the caller
  // removes the arguments (the C calling convention on 32-bit).
  virtual HRESULT STDMETHODVCALLTYPE EnableMenuItems(long state, long count, ...) = 0;
  virtual HRESULT STDMETHODVCALLTYPE CheckMenuItems(long state, long count, ...) = 0;
  // 5: a "menuitem" whose text and role are `name`, appended to the parent.
  virtual HRESULT STDMETHODCALLTYPE AddMenuItem(const char* name, const char* elementName,
                                                const char* parentRole) = 0;
  // 6: past one leading "actors" child.
  virtual HRESULT STDMETHODCALLTYPE RemoveMenuItem(ULONG position, const char* elementName,
                                                   const char* parentRole) = 0;
  // 7: past every leading "actors", "menugroup" and "menuseparator" child.
  virtual HRESULT STDMETHODCALLTYPE RenameMenuItem(ULONG position, const char* newName, const char* elementName,
                                                   const char* parentRole) = 0;
  // 8: the live item's text.
  virtual HRESULT STDMETHODCALLTYPE SetMenuItemText(const char* role, const char* text) = 0;
  // 9: additions less removals.
  virtual long STDMETHODCALLTYPE GetAddedItemCount() = 0;
  // 10: counting every child; E_FAIL without such a child.
  virtual HRESULT STDMETHODCALLTYPE GetMenuItemText(ULONG position, const char* elementName,
                                                    const char* parentRole, ITextObject** text) = 0;
};

// Answered by the window managers; the actor ignores every result.
struct IKestrinMenuActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE MenuOpening() = 0;                             // 3
  virtual HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) = 0;          // 4
  virtual HRESULT STDMETHODCALLTYPE MenuItemToggled(const char* role, long state) = 0;  // 5
};

OSTREL_INTERFACE_ID(IKestrinMenuActor, IID_IKestrinMenuActor);
OSTREL_INTERFACE_ID(IKestrinMenuActorClient, IID_IKestrinMenuActorClient);
