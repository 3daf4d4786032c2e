/*
 * Gives one window's components a focus manager whose listener calls go to that window's scope,
 * while focus and button calls pass on to the application's focus manager. Bind must come first:
 * until then both kinds of call return E_FAIL and no interface is looked up on the application.
 */
#include "windowing/WindowHostServices.h"

void WindowHostServices::Bind(std::shared_ptr<WindowScope> scope, IUnknown* application) {
  scope_ = std::move(scope);
  application_ = InterfacePtr<IUnknown>(application);
  // Stays null when the application offers no IFocusManager, and the focus methods below then
  // return E_FAIL.
  applicationFocus_.QueryFrom(application);
}

HRESULT WindowHostServices::InnerQueryInterface(REFIID iid, void** out) {
  const HRESULT hr = MultiInterfaceObject::InnerQueryInterface(iid, out);
  // Only E_NOINTERFACE moves on to the application. IFocusManager is therefore answered by this
  // object, which keeps listeners within the window.
  if (hr != E_NOINTERFACE || !application_.IsSet()) return hr;
  return application_->QueryInterface(iid, out);
}

HRESULT WindowHostServices::AddClient(IFocusManagerClient* client) {
  return scope_ ? scope_->listeners.AddClient(client) : E_FAIL;
}

HRESULT WindowHostServices::RemoveClient(IFocusManagerClient* client) {
  return scope_ ? scope_->listeners.RemoveClient(client) : E_FAIL;
}

HRESULT WindowHostServices::AddKeyHandler(IUnknown* handler) {
  return scope_ ? scope_->listeners.AddKeyHandler(handler) : E_FAIL;
}

HRESULT WindowHostServices::RemoveKeyHandler(IUnknown* handler) {
  return scope_ ? scope_->listeners.RemoveKeyHandler(handler) : E_FAIL;
}

HRESULT WindowHostServices::SetFocus(IUnknown* component) {
  return applicationFocus_.IsSet() ? applicationFocus_->SetFocus(component) : E_FAIL;
}

HRESULT WindowHostServices::SetInitialFocus(IUnknown* component) {
  return applicationFocus_.IsSet() ? applicationFocus_->SetInitialFocus(component) : E_FAIL;
}

HRESULT WindowHostServices::SetDefaultButton(IUnknown* component) {
  return applicationFocus_.IsSet() ? applicationFocus_->SetDefaultButton(component) : E_FAIL;
}

HRESULT WindowHostServices::SetCancelButton(IUnknown* component) {
  return applicationFocus_.IsSet() ? applicationFocus_->SetCancelButton(component) : E_FAIL;
}

HRESULT WindowHostServices::RegisterWindow(IUnknown* window) {
  return applicationFocus_.IsSet() ? applicationFocus_->RegisterWindow(window) : E_FAIL;
}

HRESULT WindowHostServices::UnregisterWindow(IUnknown* window) {
  return applicationFocus_.IsSet() ? applicationFocus_->UnregisterWindow(window) : E_FAIL;
}

HRESULT WindowHostServices::GetFocus(IUnknown** component) {
  // The request names no window, so the application's focus manager alone decides whose focus is
  // reported.
  return applicationFocus_.IsSet() ? applicationFocus_->GetFocus(component) : E_FAIL;
}
