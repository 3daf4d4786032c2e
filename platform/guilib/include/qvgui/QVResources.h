#pragma once
// Menus and icons loaded by resource id (QVResourceId).
#include "qvgui/QVGui.h"

class QVGUI_API CQVMenu {
 public:
  CQVMenu() = default;
  CQVMenu(const CQVMenu&) = delete;
  CQVMenu& operator=(const CQVMenu&) = delete;
  // Destroys a menu it loaded and still holds.
  ~CQVMenu();

  BOOL LoadMenuA(UINT id);
  // Holds a menu it does not own (a window's).
  void Attach(HMENU menu);
  // Gives up the menu without destroying it.
  HMENU Detach();
  HMENU GetHandle() const { return menu_; }
  BOOL EnableItem(UINT commandId, BOOL enable);

 private:
  HMENU menu_ = nullptr;
  bool owned_ = false;
};

// Icons loaded by id are shared by the system and never destroyed.
class QVGUI_API CQVIcon {
 public:
  BOOL LoadIconA(UINT id);
  HICON GetHandle() const { return icon_; }

 private:
  HICON icon_ = nullptr;
};
