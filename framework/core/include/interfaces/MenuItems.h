#pragma once
// The faces of menu items: shortcut keys, the item's command, and the owner
// drawing of its Win32 entry. An entry's dwItemData is the item's IUnknown.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(IID_IShortcutText, 0xF9741B66, 0x9170, 0x4641, 0xB6, 0x5A, 0x49, 0x66, 0x89, 0xE1, 0xD3, 0xBA);
OSTREL_GUID(IID_IShortcutKey, 0x971BA670, 0x5718, 0x4C02, 0xB6, 0xFF, 0x55, 0x13, 0x21, 0x87, 0x97, 0xC1);
OSTREL_GUID(IID_IOwnerDrawItem, 0x1813AFD0, 0xEA8A, 0x4331, 0xB2, 0xCF, 0x23, 0x4C, 0x90, 0xFF, 0x31, 0x83);

// The shortcut as layouts write it ("command+shift+s"), and the item's
// command, which menus and key handlers call.
struct IShortcutText : IUnknown {
  // 3: parses the text and sets the key; E_FAIL when it names no key.
  virtual HRESULT STDMETHODCALLTYPE SetShortcutText(ITextObject* text) = 0;
  // 4: the text last set, AddRef'd; E_INVALIDARG for a null out.
  virtual HRESULT STDMETHODCALLTYPE GetShortcutText(ITextObject** text) = 0;
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;  // 5
};

// Key codes and modifier bits of interfaces/Input.h (KeyEvent).
struct IShortcutKey : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetShortcutKey(ULONG key, ULONG modifiers) = 0;  // 3
  // 4: E_INVALIDARG for a null out, E_FAIL when no key is set.
  virtual HRESULT STDMETHODCALLTYPE GetShortcutKey(ULONG* key, ULONG* modifiers) = 0;
};

// WM_MEASUREITEM and WM_DRAWITEM of an owner-drawn menu entry.
struct IOwnerDrawItem : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Measure(HWND window, SIZE* size) = 0;                  // 3
  virtual HRESULT STDMETHODCALLTYPE Draw(HWND window, const DRAWITEMSTRUCT* item) = 0;    // 4
};

OSTREL_INTERFACE_ID(IShortcutText, IID_IShortcutText);
OSTREL_INTERFACE_ID(IShortcutKey, IID_IShortcutKey);
OSTREL_INTERFACE_ID(IOwnerDrawItem, IID_IOwnerDrawItem);
