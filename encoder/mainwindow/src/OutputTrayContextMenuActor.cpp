/*
 * Sets which output commands the right-click menu offers and forwards the chosen one to the
 * manager. Opening combines the selection's state with the row under the last mouse position, and
 * Chosen passes a position on for the commands that act on a row. SetSite has to find the manager
 * first, as both return at once without it.
 */
#include "mainwindow/OutputTrayContextMenuActor.h"

#include "core/components/SiteLookups.h"
#include "kestrin/ManagerRegistry.h"

OutputTrayContextMenuActor::OutputTrayContextMenuActor()
    : TrayContextMenuActor({"AddOutputFile", "AddOutputServer", "EditOutput", "RemoveOutput"}) {}

HRESULT OutputTrayContextMenuActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  InterfacePtr<IManagerRegistry> registry;
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive());
  InterfacePtr<IUnknown> manager;
  if (SUCCEEDED(hr)) hr = registry->FindManager("Main", manager.Receive());
  if (SUCCEEDED(hr)) hr = client_.QueryFrom(manager.Get());
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences_.Receive());
  return hr;
}

void OutputTrayContextMenuActor::Shutdown() {
  client_.Release();
  preferences_.Release();
  TrayContextMenuActor::Shutdown();
}

void OutputTrayContextMenuActor::Opening() {
  if (!client_.IsSet()) return;
  const bool encodingSelected = client_->IsEncodingSelected() != 0;
  // Adding needs a single target that is not encoding: two selected jobs, or one that is running,
  // disable both add items.
  const bool canAdd = !client_->SeveralJobsSelected() && !encodingSelected;
  Enable("AddOutputFile", canAdd);
  Enable("AddOutputServer", canAdd);
  const POINT at = LastPosition();
  LONG row = -1;
  // The row is used only after a successful hit, so IsServerDestination is not asked about the
  // initial -1.
  if (!client_->OutputRowAtPoint(at.x, at.y, &row)) {
    Enable("EditOutput", false);
    Enable("RemoveOutput", false);
  } else if (encodingSelected) {
    // Only a server's settings can change during a run.
    Enable("RemoveOutput", false);
    Enable("EditOutput", client_->IsServerDestination(row) != 0);
  } else {
    Enable("EditOutput", true);
    Enable("RemoveOutput", true);
  }
}

void OutputTrayContextMenuActor::Chosen(const std::string& role) {
  if (!client_.IsSet()) return;
  const POINT at = LastPosition();
  if (role == "AddOutputFile") client_->AddFileOutput();
  if (role == "AddOutputServer") client_->AddServerOutput();
  if (role == "EditOutput") client_->EditOutput(at.x, at.y);
  if (role == "RemoveOutput") client_->RemoveOutput(at.x, at.y);
}
