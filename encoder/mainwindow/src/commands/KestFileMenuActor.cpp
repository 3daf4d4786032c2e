/*
 * Links the controls that carry a role from kRoles to the "Main" manager and turns their
 * activation into job and window calls on it. SetSite finds the manager and registers this actor
 * there, ListenTo files a control in items_ by its role, and Activated maps the sender's role to
 * the same slot to pick the call. connections_ counts the controls listened to; when StopListening
 * brings it to zero, the actor unregisters and lets go of the manager and the preferences.
 */
#include "mainwindow/KestFileMenuActor.h"

#include "core/components/SiteLookups.h"
#include "foundation/LogBinding.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/MenuActorFaces.h"

namespace {

constexpr char kRole[] = "FileMenuActor";

void LogError(const char* text) {
  SetLogLocation("ceqfilemenuactor", __LINE__);
  LogMessage(kLogWarning1, kLogAreaEncoderUI, "%s", text);
}

}  // namespace

HRESULT KestFileMenuActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  InterfacePtr<IManagerRegistry> registry;
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive());
  InterfacePtr<IUnknown> manager;
  if (SUCCEEDED(hr)) hr = registry->FindManager("Main", manager.Receive());
  // manager_ and client_ are two interfaces of the one object found: the first for registering,
  // the second for the job calls.
  if (SUCCEEDED(hr)) hr = manager_.QueryFrom(manager.Get());
  if (SUCCEEDED(hr)) hr = manager_->RegisterActor(static_cast<IActivateListener*>(this), kRole);
  if (SUCCEEDED(hr)) hr = client_.QueryFrom(manager.Get());
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences_.Receive());
  return hr;
}

// The slot is at once the index into items_ and the case number in Activated, so reordering kRoles
// means reordering those cases. A role outside the table gives -1.
int KestFileMenuActor::SlotOf(const std::string& role) const {
  for (size_t slot = 0; slot < kRoles.size(); ++slot) {
    if (role == kRoles[slot]) return static_cast<int>(slot);
  }
  return -1;
}

HRESULT KestFileMenuActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  // Counted before the role is known, so list controls and unknown ones count too. StopListening
  // counts down for the same controls, which keeps the two in step.
  ++connections_;
  if (listing_.Attaching(control, element)) return hr;
  std::string role;
  ReadComponentAttribute(control, "role", &role);
  const int slot = SlotOf(role);
  if (slot < 0) {
    LogError("Unknown component trying to connect to File Menu Actor");
    return S_OK;
  }
  items_[slot].QueryFrom(control);
  return hr;
}

HRESULT KestFileMenuActor::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  if (!listing_.Detaching(control)) {
    std::string role;
    ReadComponentAttribute(control, "role", &role);
    const int slot = SlotOf(role);
    if (slot < 0) {
      LogError("Trying to disconnect unknown component from File Menu Actor");
    } else {
      items_[slot].Release();
    }
  }
  if (connections_ > 0 && --connections_ == 0) {
    if (manager_.IsSet()) manager_->UnregisterActor(nullptr, kRole);
    manager_.Release();
    client_.Release();
    preferences_.Release();
  }
  return hr;
}

void KestFileMenuActor::Shutdown() {
  for (auto& item : items_) item.Release();
  manager_.Release();
  client_.Release();
  preferences_.Release();
  ActorBase::Shutdown();
}

HRESULT KestFileMenuActor::Activated(IUnknown* sender) {
  char name[32] = {};
  if (!client_.IsSet() || FAILED(GetRoleAttribute(sender, name, sizeof(name)))) return S_OK;
  switch (SlotOf(name)) {
    case 0: return client_->NewJob();
    case 1: return client_->OpenJob();
    case 2: return client_->CloseJob();
    case 3: return client_->SaveJob();
    case 4: {
      // The manager's Save As offers the selected job's own file name and
      // folder; the last job opened would be the wrong default.
      InterfacePtr<IKestrinMenuActorClient> menu;
      return SUCCEEDED(menu.QueryFrom(manager_.Get())) ? menu->MenuItemChosen(kRoles[4]) : E_FAIL;
    }
    case 5: return client_->CloseMainWindow();
    default: return S_OK;
  }
}
