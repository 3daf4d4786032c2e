#include "eqcomponents/ModalHelper.h"

#include "core/windows/HostWindow.h"

HRESULT ModalHelper::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IModalHelper)) return Answer(static_cast<IModalLayoutDialog*>(this), out);
  return DialogRoleComponent::InnerQueryInterface(iid, out);
}

void ModalHelper::Disable(HWND window) {
  // EnableWindow answers whether the window was disabled before.
  if (window && !EnableWindow(window, FALSE)) disabled_.push_back(window);
}

BOOL CALLBACK ModalHelper::DisableEach(HWND window, LPARAM helper) {
  reinterpret_cast<ModalHelper*>(helper)->Disable(window);
  return TRUE;
}

void ModalHelper::BeforeRun() {
  const HWND dialog = NativeWindowOf(window());
  ownerWindow_ = NativeWindowOf(owner());
  if (!ownerWindow_ && dialog) ownerWindow_ = GetWindow(dialog, GW_OWNER);
  disabled_.clear();
  if (!ownerWindow_) return;
  Disable(ownerWindow_);
  EnumThreadWindows(GetWindowThreadProcessId(ownerWindow_, nullptr), &DisableEach, reinterpret_cast<LPARAM>(this));
  if (dialog) EnableWindow(dialog, TRUE);
  // The dialog's own window is not the helper's to give back.
  std::erase(disabled_, dialog);
}

void ModalHelper::AfterRun() {
  for (HWND window : disabled_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  disabled_.clear();
  if (ownerWindow_ && IsWindow(ownerWindow_)) SetActiveWindow(ownerWindow_);
  ownerWindow_ = nullptr;
}
