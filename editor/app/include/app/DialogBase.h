#pragma once
// The base of the editor's dialogs. It attaches its controls to their items
// when the window is set up and detaches them when it ends, applies an icon
// and a menu from resources, and tells the dialog's and the controls'
// observers about the dialog's life:
//   set up:  60000 to the dialog; per control 60000 then 60001; 60001 to the dialog
//   ending:  60002 to each control, then to the dialog
//   command: 60004 to each attached control holding the focus, before a
//            button click, menu command or accelerator is handled; a menu
//            opened and left without a command commits nothing
// Escape does not close a top-level dialog.
#include <vector>

#include "app/EventBridge.h"
#include "qvgui/QVDialog.h"

class CDialogBase : public CQVDialog {
 public:
  CDialogBase(UINT templateId, CQVWindow* parent);

  // The control is attached to item `itemId` once the window exists; the
  // dialog does not own it.
  void AddControl(CQVWindow* control, int itemId);
  void SetIconId(UINT id);
  void SetMenuId(UINT id);

  BOOL InitDialog() override;
  void EndDialog(INT_PTR code) override;
  int OnEvent(CQVEvent& event) override;
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct AttachedControl {
    CQVWindow* control;
    int itemId;
  };
  void ApplyMenu();
  void CommitFocusedControl();

  std::vector<AttachedControl> controls_;
  UINT iconId_ = 0;
  bool iconSet_ = false;
  UINT menuId_ = 0;
  bool menuSet_ = false;
};

// Sends a program window notification (type 2) to a router's observers.
void NotifyWindowEvent(CQVRouter& router, UINT code);
