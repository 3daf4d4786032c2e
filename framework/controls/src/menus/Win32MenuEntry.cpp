/*
 * Places one entry in a Win32 menu and later changes or removes it there. Insert works by
 * position, but afterwards the entry is found by its command id, which still holds when other
 * entries come or go. menu_ and commandId_ are set together by a successful Insert and reset
 * together by Remove.
 */
#include "controls/menus/Win32MenuEntry.h"

namespace {

MENUITEMINFOA EntryInfo(UINT mask) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

}  // namespace

HRESULT Win32MenuEntry::Insert(IMenu* menu, long position, const Content& content) {
  if (!menu || IsInserted()) return E_FAIL;
  HMENU handle = menu->GetMenuHandle();
  if (!handle) return E_FAIL;
  const UINT commandId = menu->AllocateCommandId();
  const int count = GetMenuItemCount(handle);
  // A position outside 0 to count means the end: in a menu of 3 entries both -1 and 7 become 3.
  if (position < 0 || position > count) position = count;

  // The type goes with MIIM_FTYPE and the text with MIIM_STRING, so that an
  // owner-drawn entry's text can never be taken for its item data.
  MENUITEMINFOA info = EntryInfo(MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA);
  info.fType = content.type;
  info.fState = content.state;
  info.wID = commandId;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(content.item);
  if (content.submenu) {
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = content.submenu;
  }
  // dwTypeData points to non-const characters, so it gets a local copy of the text.
  std::string text = content.text;
  if (!(content.type & MFT_SEPARATOR)) {
    info.fMask |= MIIM_STRING;
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
  }
  if (!InsertMenuItemA(handle, static_cast<UINT>(position), TRUE, &info)) return E_FAIL;
  menu_ = handle;
  commandId_ = static_cast<long>(commandId);
  return S_OK;
}

HRESULT Win32MenuEntry::Remove() {
  if (!IsInserted()) return S_OK;
  // RemoveMenu detaches a submenu without destroying it, so the submenu's handle stays usable. The
  // fields are reset even when the call fails.
  const BOOL removed = RemoveMenu(menu_, static_cast<UINT>(commandId_), MF_BYCOMMAND);
  menu_ = nullptr;
  commandId_ = -1;
  return removed ? S_OK : E_FAIL;
}

HRESULT Win32MenuEntry::SetState(UINT bits, bool on) {
  if (!IsInserted()) return E_FAIL;
  MENUITEMINFOA info = EntryInfo(MIIM_STATE);
  // The current state is read first so that the state flags outside `bits` survive the write.
  if (!GetMenuItemInfoA(menu_, static_cast<UINT>(commandId_), FALSE, &info)) return E_FAIL;
  info.fState = on ? (info.fState | bits) : (info.fState & ~bits);
  return SetMenuItemInfoA(menu_, static_cast<UINT>(commandId_), FALSE, &info) ? S_OK : E_FAIL;
}

bool Win32MenuEntry::HasState(UINT bits) const {
  if (!IsInserted()) return false;
  MENUITEMINFOA info = EntryInfo(MIIM_STATE);
  return GetMenuItemInfoA(menu_, static_cast<UINT>(commandId_), FALSE, &info) && (info.fState & bits) == bits;
}

HRESULT Win32MenuEntry::SetText(const std::string& text) {
  if (!IsInserted()) return S_OK;
  std::string copy = text;
  MENUITEMINFOA info = EntryInfo(MIIM_STRING);
  info.dwTypeData = copy.data();
  info.cch = static_cast<UINT>(copy.size());
  return SetMenuItemInfoA(menu_, static_cast<UINT>(commandId_), FALSE, &info) ? S_OK : E_FAIL;
}
