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
  if (const auto component = FaceOf<IOstrelComponent>(window()); component.IsSet()) component->SetVisible(TRUE);
  return Run(nullptr);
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
