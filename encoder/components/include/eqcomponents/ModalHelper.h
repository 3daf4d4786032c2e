#pragma once
// The modal helper (CLSID_ModalHelper): a role dialog that, while it runs,
// disables its owner's window and every other shown window of the owner's
// thread, and afterwards enables again those it disabled (a window that was
// disabled before stays so) and activates the window it was run over. That window
// owns the dialog's while it runs: the active window when the owner given
// through SetOwner (its native window) owns it, else that owner, else the
// window that owns the dialog's. Opened through IModalHelper, the dialog's window lives on between
// runs; one closed from its frame is built again from the same layout, one
// closed through IKeptDialogWindow is not.
#include <windows.h>

#include <string>
#include <vector>

#include "eqcomponents/DialogRoleComponent.h"

class ModalHelper final : public AddFaces<DialogRoleComponent, IModalHelper, IKeptDialogWindow> {
 public:
  void STDMETHODCALLTYPE Shutdown() override;

  // IModalHelper
  HRESULT STDMETHODCALLTYPE RunDialog(LONG_PTR argument, IUnknown* owner) override;
  HRESULT STDMETHODCALLTYPE OpenDialog(IUnknown* document, const char* layoutName, IUnknown* parent,
                                       IUnknown* owner) override;

  // IKeptDialogWindow
  HRESULT STDMETHODCALLTYPE CloseKeptWindow() override;

 private:
  // The window the dialog is run over.
  HWND Opener(HWND dialog) const;
  // Makes the opener the owner of the dialog's window.
  void OwnDialog();
  void BeforeRun() override;
  void AfterRun() override;
  void Disable(HWND window);
  // EnumThreadWindows wants a function of the system's calling convention.
  static BOOL CALLBACK DisableEach(HWND window, LPARAM helper);

  // What OpenDialog built the kept window from.
  InterfacePtr<IUnknown> document_;
  std::string layoutName_;
  InterfacePtr<IComponentContainer> parent_;

  HWND ownerWindow_ = nullptr;
  std::vector<HWND> disabled_;
};
