/*
 * Turns menu messages and shortcut keys into calls on the components whose pointers are stored as
 * item data in a window's menu bar. RouteMenuMessage picks a helper by message; the helper finds
 * the component and asks it for the interface it needs, and a component without that interface
 * leaves the message unhandled. Shortcut keys go through TakeMenuShortcutKey to
 * InvokeMenuBarShortcut, which searches the bar's entries by key. Item data is cast to IUnknown*
 * unchecked, so menus reached from here must store nothing else in it.
 */
#include "windows/MenuMessages.h"

#include "core/FaceOf.h"
#include "core/MenuKeySearch.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Events.h"
#include "interfaces/MenuItems.h"
#include "interfaces/Menus.h"
#include "input/KeyTranslation.h"
#include "windows/RoutedWindows.h"

namespace {

// The component of the entry in `menu` (or its submenus) that opens `submenu`.
IUnknown* OwnerOfSubmenu(HMENU menu, HMENU submenu) {
  // An invalid menu gives -1, so the loop doesn't run and the search ends with null.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_SUBMENU | MIIM_DATA;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info) || !info.hSubMenu) continue;
    if (info.hSubMenu == submenu) return reinterpret_cast<IUnknown*>(info.dwItemData);
    // Depth first: everything below this entry is searched before its next sibling.
    if (IUnknown* found = OwnerOfSubmenu(info.hSubMenu, submenu)) return found;
  }
  return nullptr;
}

// A popup that can't be reached from the bar, such as a context menu, has no owner here and stays
// unhandled.
bool TellMenuListener(HWND window, HMENU submenu, bool opening) {
  const HMENU bar = GetMenu(window);
  IUnknown* menu = bar ? OwnerOfSubmenu(bar, submenu) : nullptr;
  const auto listener = FaceOf<IMenuListener>(menu);
  if (!listener.IsSet()) return false;
  if (opening) {
    listener->MenuOpening(menu);
  } else {
    listener->MenuClosed(menu);
  }
  return true;
}

bool Measure(HWND window, MEASUREITEMSTRUCT* measure) {
  // Owner-drawn controls send this message too, and their item data is no component, so the type
  // is checked before the cast.
  if (!measure || measure->CtlType != ODT_MENU) return false;
  const auto item = FaceOf<IOwnerDrawItem>(reinterpret_cast<IUnknown*>(measure->itemData));
  SIZE size{};
  if (!item.IsSet() || FAILED(item->Measure(window, &size))) return false;
  measure->itemWidth = static_cast<UINT>(size.cx);
  measure->itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool Draw(HWND window, const DRAWITEMSTRUCT* draw) {
  if (!draw || draw->CtlType != ODT_MENU) return false;
  const auto item = FaceOf<IOwnerDrawItem>(reinterpret_cast<IUnknown*>(draw->itemData));
  return item.IsSet() && SUCCEEDED(item->Draw(window, draw));
}

bool Command(HWND window, WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const HMENU bar = GetMenu(window);
  // A nonzero lParam marks a control's notification, not a menu choice. Ids outside the
  // framework's range are left to other handlers.
  if (lParam != 0 || !bar || id < kFrameworkCommandBase || id > kLastFrameworkCommandId) return false;
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  // FALSE looks the item up by id, which also finds it inside submenus; by position only the bar's
  // own entries would be seen.
  if (!GetMenuItemInfoA(bar, id, FALSE, &info)) return false;
  const auto item = FaceOf<IShortcutText>(reinterpret_cast<IUnknown*>(info.dwItemData));
  if (!item.IsSet()) return false;
  item->Invoke();
  return true;
}

}  // namespace

// For the messages listed, `result` is written even when nothing handled them, so it counts only
// if the return value is true.
bool RouteMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  bool handled = false;
  switch (message) {
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
      handled = TellMenuListener(window, reinterpret_cast<HMENU>(wParam), message == WM_INITMENUPOPUP);
      *result = 0;
      break;
    case WM_MEASUREITEM:
      handled = Measure(window, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      *result = TRUE;
      break;
    case WM_DRAWITEM:
      handled = Draw(window, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      *result = TRUE;
      break;
    case WM_COMMAND:
      handled = Command(window, wParam, lParam);
      *result = 0;
      break;
    default:
      break;
  }
  return handled;
}

// Entries are tried from left to right and the first item found for the key wins; later menus
// aren't searched.
bool InvokeMenuBarShortcut(HWND window, const KeyEvent& key) {
  const HMENU bar = GetMenu(window);
  const int count = bar ? GetMenuItemCount(bar) : 0;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoA(bar, static_cast<UINT>(i), TRUE, &info)) continue;
    const auto menu = FaceOf<IComponentContainer>(reinterpret_cast<IUnknown*>(info.dwItemData));
    InterfacePtr<IShortcutText> item;
    if (menu.IsSet() && SUCCEEDED(FindMenuItemByKey(menu.Get(), key.code, key.modifiers, item.Receive()))) {
      item->Invoke();
      return true;
    }
  }
  return false;
}

bool TakeMenuShortcutKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  // A top-level window's own keys take that road in its key routing.
  const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (!root || root == message.hwnd || !RoutedWindows::Instance().IsRouted(root)) return false;
  const KeyEvent key = TranslateKey(message.message, message.wParam, message.lParam);
  // Plain typing stays with the focused control: Shift+A goes no further, while Ctrl+A or Alt+A is
  // looked up in the root window's bar.
  if (!IsSpecialKey(key.code) && !(key.modifiers & (kModifierCtrl | kModifierAlt))) return false;
  return InvokeMenuBarShortcut(root, key);
}
