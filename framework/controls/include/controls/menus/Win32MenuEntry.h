#pragma once
// The entry a menu component owns in a Win32 menu: the menu it was inserted
// into (not owned) and its command id, by which every later call addresses
// it. The entry's item data is the component's IUnknown (not held).
#include <windows.h>

#include <string>

#include "interfaces/Menus.h"

class Win32MenuEntry {
 public:
  // What the entry shows and carries.
  struct Content {
    UINT type = MFT_OWNERDRAW;  // MFT_*
    UINT state = 0;             // MFS_GRAYED, MFS_CHECKED
    HMENU submenu = nullptr;    // kept by the menu that owns it
    IUnknown* item = nullptr;
    std::string text;
  };

  Win32MenuEntry() = default;
  ~Win32MenuEntry() { Remove(); }
  Win32MenuEntry(const Win32MenuEntry&) = delete;
  Win32MenuEntry& operator=(const Win32MenuEntry&) = delete;

  bool IsInserted() const { return commandId_ >= 0; }
  HMENU Menu() const { return menu_; }
  long CommandId() const { return commandId_; }

  // Inserts the entry at `position` of the menu's Win32 menu (appended for -1
  // or past the end) under a fresh command id of the menu. E_FAIL when the
  // menu has no Win32 menu or the insertion fails; the entry is then not
  // inserted. Never inserts an entry that is inserted already (E_FAIL).
  HRESULT Insert(IMenu* menu, long position, const Content& content);
  // Takes the entry out of its menu (a submenu is left to its owner).
  HRESULT Remove();

  // Sets or clears state bits of the inserted entry; E_FAIL when not inserted.
  HRESULT SetState(UINT bits, bool on);
  // Whether the inserted entry has all the bits; false when not inserted.
  bool HasState(UINT bits) const;
  // The entry's text, when inserted.
  HRESULT SetText(const std::string& text);

 private:
  HMENU menu_ = nullptr;
  long commandId_ = -1;
};
