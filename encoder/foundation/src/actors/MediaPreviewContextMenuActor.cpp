/*
 * Drives a context menu that shows or hides four media previews through a client interface of the
 * "Main" manager. SetSite finds that client, ListenTo files each menu item under the slot of its
 * role, MenuOpening makes one item of each show/hide pair visible, and Activated turns the chosen
 * item's role back into a preview and an action. These steps all depend on the slot order of
 * kItemRoles.
 */
#include "kestrin/MediaPreviewContextMenuActor.h"

#include <cstring>
#include <string>

#include "core/components/SiteLookups.h"
#include "foundation/LogBinding.h"
#include "interfaces/HostServices.h"
#include "interfaces/Input.h"
#include "kestrin/ManagerLink.h"
#include "kestrin/ManagerRegistry.h"

namespace {
// Item roles by slot: per preview the show item, then the hide item.
constexpr const char* kItemRoles[] = {"ShowAudioInputPreview", "HideAudioInputPreview",  "ShowAudioOutputPreview",
                                      "HideAudioOutputPreview", "ShowVideoInputPreview",  "HideVideoInputPreview",
                                      "ShowVideoOutputPreview", "HideVideoOutputPreview"};

// Returns the index in kItemRoles, or -1 for a role that is not listed; the match is exact,
// including case.
int SlotOfRole(const std::string& role) {
  for (int slot = 0; slot < static_cast<int>(std::size(kItemRoles)); ++slot) {
    if (role == kItemRoles[slot]) return slot;
  }
  return -1;
}
}  // namespace

HRESULT MediaPreviewContextMenuActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  InterfacePtr<IManagerRegistry> registry;
  hr = CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> manager;
  hr = registry->FindManager("Main", manager.Receive());
  if (FAILED(hr)) return hr;
  hr = client_.QueryFrom(manager.Get());
  if (FAILED(hr)) return hr;
  return CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences_.Receive());
}

HRESULT MediaPreviewContextMenuActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  // Registration happens once, with the first control that can reach the service; after a failure
  // the next control tries again. The failure itself does not stop the control from being
  // attached.
  if (!menuService_.IsSet() && SUCCEEDED(CreateSiteObject(Context(), IID_IHostServices, menuService_.Receive()))) {
    menuService_->Register(static_cast<IContextMenuHandler*>(this));
  }
  HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  std::string role;
  hr = ReadElementText(element, "role", &role);
  if (FAILED(hr)) return hr;
  const int slot = SlotOfRole(role);
  // A control with an unlisted role is still accepted, but it gets no slot.
  if (slot >= 0) control->QueryInterface(IID_IOstrelComponentEx, reinterpret_cast<void**>(items_[slot].Receive()));
  return hr;
}

HRESULT MediaPreviewContextMenuActor::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  InterfacePtr<IOstrelComponent> component;
  // Queries the same interface as ListenTo so that the pointers can be compared. A null result
  // matches nothing, because empty slots are skipped.
  if (control) control->QueryInterface(IID_IOstrelComponentEx, reinterpret_cast<void**>(component.Receive()));
  for (InterfacePtr<IOstrelComponent>& item : items_) {
    if (!item.IsSet() || item.Get() != component.Get()) continue;
    item.Release();
    return hr;
  }
  // Reached when no slot held the control, which includes controls that ListenTo accepted under an
  // unlisted role. It is only logged; the base result is returned.
  SetLogLocation("EQMediaPreviewContextMenuActor", 413);
  LogMessage(kLogWarning1, kLogAreaEncoderUI,
             "Trying to diconnect unknown component from MediaPreviewContextMenuActor");
  return hr;
}

void MediaPreviewContextMenuActor::Shutdown() {
  // Undoes the registration made in ListenTo, so it has to run while the service pointer is still
  // held.
  if (menuService_.IsSet()) menuService_->Unregister(static_cast<IContextMenuHandler*>(this));
  menuService_.Release();
  for (InterfacePtr<IOstrelComponent>& item : items_) item.Release();
  client_.Release();
  preferences_.Release();
  ActorBase::Shutdown();
}

HRESULT MediaPreviewContextMenuActor::Record(const MouseEvent* event) {
  // Only events with the right-button flag move the stored position; the result is S_FALSE either
  // way.
  if (event && (event->flags & kMouseRight)) lastPosition_ = POINT{event->x, event->y};
  return S_FALSE;
}

HRESULT MediaPreviewContextMenuActor::ButtonDown(IUnknown*, const MouseEvent* event) { return Record(event); }
HRESULT MediaPreviewContextMenuActor::ButtonUp(IUnknown*, const MouseEvent* event) { return Record(event); }
HRESULT MediaPreviewContextMenuActor::MouseMove(IUnknown*, const MouseEvent* event) { return Record(event); }
HRESULT MediaPreviewContextMenuActor::MouseEnter(IUnknown*, const MouseEvent* event) { return Record(event); }
HRESULT MediaPreviewContextMenuActor::MouseLeave(IUnknown*, const MouseEvent* event) { return Record(event); }

// The caller must have checked client_, as MenuOpening does. The default case stands for preview
// 3.
BOOL MediaPreviewContextMenuActor::IsShown(int preview) {
  switch (preview) {
    case 0: return client_->IsAudioInputShown();
    case 1: return client_->IsAudioOutputShown();
    case 2: return client_->IsVideoInputShown();
    default: return client_->IsVideoOutputShown();
  }
}

HRESULT MediaPreviewContextMenuActor::Show(int preview, long show) {
  switch (preview) {
    case 0: return client_->ShowAudioInput(show);
    case 1: return client_->ShowAudioOutput(show);
    case 2: return client_->ShowVideoInput(show);
    default: return client_->ShowVideoOutput(show);
  }
}

HRESULT MediaPreviewContextMenuActor::MenuOpening(IUnknown*) {
  if (!client_.IsSet()) return S_OK;
  for (int preview = 0; preview < kPreviews; ++preview) {
    const bool shown = IsShown(preview) != FALSE;
    // Slots 2n and 2n + 1 belong to preview n, so preview 3 uses items_[6] and items_[7]. Either
    // may be empty if its control is not attached.
    IOstrelComponent* showItem = items_[2 * preview].Get();
    IOstrelComponent* hideItem = items_[2 * preview + 1].Get();
    if (showItem) {
      showItem->SetEnabled(TRUE);
      showItem->SetVisible(!shown);
    }
    if (hideItem) {
      hideItem->SetEnabled(TRUE);
      hideItem->SetVisible(shown);
    }
  }
  return S_OK;
}

HRESULT MediaPreviewContextMenuActor::Activated(IUnknown* sender) {
  std::string role;
  if (!client_.IsSet() || !ReadComponentAttribute(sender, "role", &role)) return S_OK;
  const int slot = SlotOfRole(role);
  if (slot < 0) return S_OK;
  // Even slots show and odd slots hide: slot 4 gives Show(2, 1) and slot 5 gives Show(2, 0).
  return Show(slot / 2, slot % 2 == 0 ? 1 : 0);
}
