/*
 * Holds the shared workings of the right-click menus, leaving the choice of enabled items and the
 * commands to Opening and Chosen in the derived classes. SetSite finds the main manager and asks
 * it for the client interface the derived class named. ListenTo collects the menu items whose role
 * is in roles_ and registers with the menu service on the first connection; StopListening undoes
 * both. Record remembers where the right button was used, and that must come before MenuOpening
 * and Activated, which lead to code reading the position.
 */
#include "mainwindow/TrayContextMenuActor.h"

#include <algorithm>

#include "core/components/SiteLookups.h"
#include "interfaces/HostServices.h"
#include "interfaces/Input.h"
#include "kestrin/ManagerRegistry.h"

HRESULT TrayContextMenuActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  InterfacePtr<IManagerRegistry> registry;
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive());
  InterfacePtr<IUnknown> manager;
  if (SUCCEEDED(hr)) hr = registry->FindManager("Main", manager.Receive());
  // The interface id comes from the derived class, so a manager that lacks that interface fails
  // the whole setup and the preferences are not created.
  if (SUCCEEDED(hr)) hr = manager->QueryInterface(clientIid_, reinterpret_cast<void**>(client_.Receive()));
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences_.Receive());
  return hr;
}

HRESULT TrayContextMenuActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  // Counts every connected control, known role or not, so the service is registered once. Failure
  // to get the service is not passed on; the items still connect.
  if (connections_++ == 0 && SUCCEEDED(CreateSiteObject(Context(), IID_IHostServices, menuService_.Receive()))) {
    menuService_->Register(this);
  }
  std::string role;
  if (ReadComponentAttribute(control, "role", &role) &&
      std::find(roles_.begin(), roles_.end(), role) != roles_.end()) {
    items_[role].QueryFrom(control);
  }
  return hr;
}

HRESULT TrayContextMenuActor::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  std::string role;
  if (ReadComponentAttribute(control, "role", &role)) items_.erase(role);
  // The last control to leave ends the registration, and releasing the pointer keeps Shutdown from
  // unregistering a second time.
  if (connections_ > 0 && --connections_ == 0 && menuService_.IsSet()) {
    menuService_->Unregister(this);
    menuService_.Release();
  }
  return hr;
}

void TrayContextMenuActor::Shutdown() {
  if (menuService_.IsSet()) menuService_->Unregister(this);
  menuService_.Release();
  items_.clear();
  client_.Release();
  preferences_.Release();
  ActorBase::Shutdown();
}

HRESULT TrayContextMenuActor::Record(const MouseEvent* event) {
  // Other mouse events leave the stored point alone, so moving on to pick an item does not change
  // which row the command acts on.
  if (event && (event->flags & kMouseRight)) position_ = POINT{event->x, event->y};
  return S_FALSE;
}

void TrayContextMenuActor::Enable(const char* role, bool enabled) {
  // A role whose control has not connected is passed over, so derived classes can set their items
  // without checking which exist.
  const auto found = items_.find(role);
  if (found != items_.end() && found->second.IsSet()) found->second->SetEnabled(enabled ? TRUE : FALSE);
}

bool TrayContextMenuActor::IsItemEnabled(const char* role) const {
  const auto found = items_.find(role);
  return found != items_.end() && found->second.IsSet() && found->second->IsEnabled();
}

HRESULT TrayContextMenuActor::MenuOpening(IUnknown*) {
  Opening();
  return S_OK;
}

HRESULT TrayContextMenuActor::Activated(IUnknown* sender) {
  std::string role;
  if (ReadComponentAttribute(sender, "role", &role) && items_.count(role) != 0) Chosen(role);
  return S_OK;
}
