/*
 * Opens the log viewer from its menu item and lets that item be enabled or disabled. SetSite
 * registers the actor with the "Main" manager, and ListenTo picks out the log item by its role.
 * When the item is activated, the host is told first; the viewer window is then created the first
 * time and shown through the "Log" manager after that.
 */
#include "monitoring/ViewMenuActor.h"

#include <string>

#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "core/windows/HostWindow.h"
#include "interfaces/ComponentContainer.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/LayoutWindowOpening.h"

namespace {

// A control whose role cannot be read counts as not matching.
bool HasRole(IUnknown* control, const char* role) {
  char text[32] = {};
  return SUCCEEDED(GetRoleAttribute(control, text, sizeof text)) && std::string(text) == role;
}

HRESULT FindManager(IUnknown* site, const char* name, IUnknown** manager) {
  InterfacePtr<IManagerRegistry> registry;
  const HRESULT hr = CreateSiteObject(site, CLSID_ManagerRegistry, registry.Receive());
  return SUCCEEDED(hr) ? registry->FindManager(name, manager) : hr;
}

}  // namespace

void ViewMenuActor::Shutdown() {
  logOption_.Release();
  viewer_.Release();
  host_.Release();
  main_.Release();
  ActorBase::Shutdown();
}

// The steps form a chain that stops at the first failure. Both main_ and host_ are faces of the
// same manager object, and registration happens before host_ is fetched.
HRESULT ViewMenuActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  InterfacePtr<IUnknown> manager;
  if (SUCCEEDED(hr)) hr = FindManager(site, "Main", manager.Receive());
  if (SUCCEEDED(hr)) hr = main_.QueryFrom(manager.Get());
  if (SUCCEEDED(hr)) hr = main_->RegisterActor(static_cast<IKestrinViewMenuActor*>(this), kName);
  if (SUCCEEDED(hr)) hr = host_.QueryFrom(manager.Get());
  return hr;
}

HRESULT ViewMenuActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT hr = ActorBase::ListenTo(control, element);
  // The query's result is not passed on: an item without the wanted face still connects, and
  // EnableLogOption then answers E_FAIL.
  if (SUCCEEDED(hr) && HasRole(control, kLogOption)) logOption_.QueryFrom(control);
  return hr;
}

HRESULT ViewMenuActor::StopListening(IUnknown* control) {
  if (HasRole(control, kLogOption)) logOption_.Release();
  return ActorBase::StopListening(control);
}

HRESULT ViewMenuActor::EnableLogOption(ULONG flag) {
  if (!logOption_.IsSet()) return E_FAIL;
  // Only the low byte of the flag counts: 1 enables the item, while 0x100 is masked to 0 and
  // disables it.
  logOption_->SetEnabled(static_cast<BOOL>(flag & 0xFF));
  return S_OK;
}

HRESULT ViewMenuActor::Activated(IUnknown* sender) {
  if (!HasRole(sender, kLogOption)) return S_OK;
  if (host_.IsSet()) host_->LogOptionChosen();
  return OpenViewer(sender);
}

HRESULT ViewMenuActor::OpenViewer(IUnknown* item) {
  // A set viewer_ means the window was created earlier, so it is shown again instead of being
  // created twice. Shutdown is what resets it.
  if (viewer_.IsSet()) {
    InterfacePtr<IUnknown> manager;
    InterfacePtr<IKestrinLogWindowManager> log;
    HRESULT hr = FindManager(Context(), "Log", manager.Receive());
    if (SUCCEEDED(hr)) hr = log.QueryFrom(manager.Get());
    return SUCCEEDED(hr) ? log->ShowLogViewer(TRUE) : hr;
  }
  // The viewer is a layout of the item's own document, found through the
  // item's element.
  InterfacePtr<IKSOXmlElement> element;
  InterfacePtr<IUnknown> hostWindow;
  InterfacePtr<IComponentContainer> owner;
  HRESULT hr = GetComponentElement(item, element.Receive());
  if (SUCCEEDED(hr)) hr = FindHostWindow(item, hostWindow.Receive());
  if (SUCCEEDED(hr)) hr = owner.QueryFrom(hostWindow.Get());
  if (FAILED(hr)) return hr;
  return CreateLayoutWindowEx(Context(), element.Get(), nullptr, "Log Window", nullptr, 0, false, viewer_.Receive(),
                              WindowKind::Window, owner.Get());
}
