/*
 * Loads menus and icons from the module that a resource id names. The menu's owned_ flag decides
 * who destroys the handle: loading sets it, while Attach and Detach clear it.
 */
#include "qvgui/QVResources.h"

CQVMenu::~CQVMenu() {
  if (owned_ && menu_) DestroyMenu(menu_);
}

BOOL CQVMenu::LoadMenuA(UINT id) {
  HINSTANCE module = QVResourceModule(id);
  HMENU menu = module ? ::LoadMenuA(module, MAKEINTRESOURCEA(id & 0xFFFF)) : nullptr;
  if (!menu) return FALSE;
  // The old menu goes only once the new one has loaded, so a failed load changes nothing.
  if (owned_ && menu_) DestroyMenu(menu_);
  menu_ = menu;
  owned_ = true;
  return TRUE;
}

void CQVMenu::Attach(HMENU menu) {
  if (owned_ && menu_) DestroyMenu(menu_);
  menu_ = menu;
  owned_ = false;
}

HMENU CQVMenu::Detach() {
  HMENU menu = menu_;
  menu_ = nullptr;
  owned_ = false;
  return menu;
}

BOOL CQVMenu::EnableItem(UINT commandId, BOOL enable) {
  if (!menu_) return FALSE;
  return EnableMenuItem(menu_, commandId, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED)) != -1;
}

BOOL CQVIcon::LoadIconA(UINT id) {
  HINSTANCE module = QVResourceModule(id);
  HICON icon = module ? ::LoadIconA(module, MAKEINTRESOURCEA(id & 0xFFFF)) : nullptr;
  if (!icon) return FALSE;
  icon_ = icon;
  return TRUE;
}
