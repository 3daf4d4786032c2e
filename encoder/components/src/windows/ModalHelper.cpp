#include "eqcomponents/ModalHelper.h"

#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"

void ModalHelper::Shutdown() {
  document_.Release();
  parent_.Release();
  DialogRoleComponent::Shutdown();
}

HRESULT ModalHelper::OpenDialog(IUnknown* document, const char* layoutName, IUnknown* parent, IUnknown* owner) {
  if (!document) return E_INVALIDARG;
  InterfacePtr<IComponentContainer> container;
  if (parent && FAILED(container.QueryFrom(parent))) return E_INVALIDARG;
  // The owner first: opening listens to its role controls too.
  SetOwner(owner);
  const HRESULT hr = Open(site(), document, layoutName, container.Get(), nullptr);
  if (FAILED(hr)) return hr;
  KeepWindow();
  document_ = InterfacePtr<IUnknown>(document);
  layoutName_ = layoutName;
  parent_ = container;
  return S_OK;
}

HRESULT ModalHelper::CloseKeptWindow() {
  // Forgotten first: nothing builds the window again.
  document_.Release();
  parent_.Release();
  layoutName_.clear();
  return TakeDownWindow();
}

HRESULT ModalHelper::RunDialog(LONG_PTR, IUnknown* owner) {
  if (!document_.IsSet()) return E_FAIL;
  if (!HasLiveWindow()) {
    // Closed from its frame since the last run: the same layout again.
    DropWindow();
    const HRESULT hr = Open(site(), document_.Get(), layoutName_.c_str(), parent_.Get(), nullptr);
    if (FAILED(hr)) return hr;
  }
  if (owner) SetOwner(owner);
  // Owned before it shows, so that it opens above its opener and active.
  OwnDialog();
  if (const auto component = FaceOf<IOstrelComponent>(window()); component.IsSet()) component->SetVisible(TRUE);
  return Run(nullptr);
}

void ModalHelper::Disable(HWND window) {
  // A hidden window takes no input unless the dialog shows it during the
  // run (a sub-window of its own, kept hidden since an earlier run), which
  // must then work. EnableWindow answers whether it was disabled before.
  if (window && IsWindowVisible(window) && !EnableWindow(window, FALSE)) disabled_.push_back(window);
}

BOOL CALLBACK ModalHelper::DisableEach(HWND window, LPARAM helper) {
  reinterpret_cast<ModalHelper*>(helper)->Disable(window);
  return TRUE;
}

HWND ModalHelper::Opener(HWND dialog) const {
  // The window the user opened the dialog from: this thread's active one
  // when it is a window of the owner's family (a tool window of the main
  // window, or another dialog over it), else the owner itself.
  const HWND owner = NativeWindowOf(this->owner());
  const HWND active = GetActiveWindow();
  if (active && active != dialog && IsWindowVisible(active) && IsWindowEnabled(active)) {
    for (HWND family = active; family; family = GetWindow(family, GW_OWNER)) {
      if (family == owner) return active;
    }
  }
  if (owner) return owner;
  return dialog ? GetWindow(dialog, GW_OWNER) : nullptr;
}

void ModalHelper::OwnDialog() {
  const HWND dialog = NativeWindowOf(window());
  ownerWindow_ = Opener(dialog);
  // Owned by its opener, the dialog stays above it and gives it the
  // activation back when it closes.
  if (dialog && ownerWindow_ && GetWindow(dialog, GW_OWNER) != ownerWindow_) {
    SetWindowLongPtrA(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow_));
  }
}

void ModalHelper::BeforeRun() {
  const HWND dialog = NativeWindowOf(window());
  if (!ownerWindow_) OwnDialog();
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
