#pragma once
// The modal helper (CLSID_ModalHelper): a role dialog that, while it runs,
// disables its owner's window and every other window of the owner's thread,
// and afterwards enables again those it disabled (a window that was disabled
// before stays so) and activates the owner. The owner is the object given
// through SetOwner (its native window), else the window that owns the
// dialog's.
#include <windows.h>

#include <vector>

#include "eqcomponents/DialogRoleComponent.h"

class ModalHelper final : public DialogRoleComponent {
 public:
  // IID_IModalHelper is answered with the layout dialog's table.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

 private:
  void BeforeRun() override;
  void AfterRun() override;
  void Disable(HWND window);
  // EnumThreadWindows wants a function of the system's calling convention.
  static BOOL CALLBACK DisableEach(HWND window, LPARAM helper);

  HWND ownerWindow_ = nullptr;
  std::vector<HWND> disabled_;
};
