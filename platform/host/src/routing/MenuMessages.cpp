/*
 * Carries a window's menu messages to the component behind the menu entry, and runs the shortcut
 * keys of the menu bar. RouteMenuMessage picks a helper by message, and the helper's answer tells
 * the caller whether a component dealt with it; on false the window goes on with its usual
 * handling. InvokeMenuBarShortcut starts from a key event instead and searches the menus of the
 * bar. Nothing is cached here: the window's menu is read anew on each call.
 */
#include "routing/MenuMessages.h"

#include "core/com/FaceOf.h"
#include "core/menus/MenuEntries.h"
#include "core/menus/MenuKeySearch.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Events.h"
#include "interfaces/MenuItems.h"

namespace {

// The component of the entry in `menu` (or its submenus) that opens `submenu`.
IUnknown* OwnerOfSubmenu(HMENU menu, HMENU submenu) {
  // A failed count is -1, so the loop does not run and the search finds no owner.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    HMENU opens = nullptr;
    IUnknown* component = MenuEntryComponent(menu, static_cast<UINT>(i), true, &opens);
    if (!opens) continue;
    if (opens == submenu) return component;
    if (IUnknown* found = OwnerOfSubmenu(opens, submenu)) return found;
  }
  return nullptr;
}

// The search starts at the window's menu bar, so a popup menu that does not hang from the bar has
// no owner here and the answer is false.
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
  // Owner-drawn controls send this message too, and their itemData need not be a component, so the
  // type is tested before the cast.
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
  // A control's notification has its window handle in lParam; zero means a menu or an accelerator,
  // with the command id in the low word.
  return lParam == 0 && InvokeMenuCommand(GetMenu(window), LOWORD(wParam));
}

}  // namespace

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

bool InvokeMenuBarShortcut(HWND window, const KeyEvent& key) {
  const HMENU bar = GetMenu(window);
  const int count = bar ? GetMenuItemCount(bar) : 0;
  for (int i = 0; i < count; ++i) {
    const auto menu = FaceOf<IComponentContainer>(MenuEntryComponent(bar, static_cast<UINT>(i), true));
    InterfacePtr<IShortcutText> item;
    // The first match in bar order wins; entries whose component is no container are passed over.
    if (menu.IsSet() && SUCCEEDED(FindMenuItemByKey(menu.Get(), key.code, key.modifiers, item.Receive()))) {
      item->Invoke();
      return true;
    }
  }
  return false;
}
