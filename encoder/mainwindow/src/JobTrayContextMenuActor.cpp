/*
 * Enables the commands of the job tray's right-click menu and passes the chosen one to the
 * manager. Opening turns the last mouse position into a row and sets the items by that row's
 * state, while Chosen hands a position, not a row, to the manager. Both do nothing until SetSite
 * has obtained the manager's client face.
 */
#include "mainwindow/JobTrayContextMenuActor.h"

#include "core/components/SiteLookups.h"
#include "kestrin/JobRecord.h"
#include "kestrin/ManagerRegistry.h"

namespace {

struct StateRule {
  bool encode;
  bool stop;
  bool close;
};

// What a job row allows, by the job's state; `encoding`: a job is encoding.
StateRule RuleFor(LONG state, bool encoding) {
  switch (state) {
    case kJobReady:
    case kJobDone:
    case kJobStopped: return {true, false, true};
    // A queued job can be started only while nothing encodes. With another job encoding the rule
    // is {false, true, false}, which leaves stopping as the one choice of the three.
    case kJobQueued: return {!encoding, true, false};
    case kJobTimeQueued: return {false, false, false};
    case kJobEncoding:
    case kJobState7:
    case kJobPaused: return {false, true, false};
    // States without a case of their own can only be closed.
    default: return {false, false, true};
  }
}

}  // namespace

JobTrayContextMenuActor::JobTrayContextMenuActor()
    : TrayContextMenuActor({"EncodeJob", "StopJob", "NewJob", "OpenJob", "Close", "Save", "SaveAs", "Duplicate"}) {}

HRESULT JobTrayContextMenuActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  InterfacePtr<IManagerRegistry> registry;
  // Each step needs the result of the one before, so hr carries the first failure past the rest
  // and back to the caller.
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive());
  InterfacePtr<IUnknown> manager;
  if (SUCCEEDED(hr)) hr = registry->FindManager("Main", manager.Receive());
  if (SUCCEEDED(hr)) hr = client_.QueryFrom(manager.Get());
  if (SUCCEEDED(hr)) hr = CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences_.Receive());
  return hr;
}

void JobTrayContextMenuActor::Shutdown() {
  client_.Release();
  preferences_.Release();
  TrayContextMenuActor::Shutdown();
}

void JobTrayContextMenuActor::Opening() {
  if (!client_.IsSet()) return;
  const POINT at = LastPosition();
  LONG row = -1;
  const bool onRow = client_->JobRowAtPoint(at.x, at.y, &row) != 0;
  const bool encoding = client_->IsEncoding() != 0;
  const bool queued = client_->HasQueuedWork() != 0;
  if (!onRow) {
    // Away from the rows no single job is meant, so starting depends on queued work and stopping
    // on a running encoding.
    Enable("EncodeJob", !encoding && queued);
    Enable("StopJob", encoding);
    Enable("Duplicate", false);
    Enable("NewJob", true);
    Enable("OpenJob", true);
    Enable("Close", false);
    return;
  }
  const LONG state = client_->GetJobState(row);
  // For a state above kJobError these three items keep the setting they had.
  if (state <= kJobError) {
    const StateRule rule = RuleFor(state, encoding);
    Enable("EncodeJob", rule.encode);
    Enable("StopJob", rule.stop);
    Enable("Close", rule.close);
  }
  for (const char* role : {"Save", "SaveAs", "Duplicate", "OpenJob", "NewJob"}) Enable(role, true);
}

void JobTrayContextMenuActor::Chosen(const std::string& role) {
  if (!client_.IsSet()) return;
  const POINT at = LastPosition();
  // The roles exclude one another, so at most one of these calls runs.
  if (role == "OpenJob") client_->OpenJob();
  if (role == "NewJob") client_->NewDefaultJob();
  if (role == "Close") client_->CloseJob(at.x, at.y);
  if (role == "EncodeJob") client_->EncodeJob(at.x, at.y);
  if (role == "StopJob") client_->StopJob(at.x, at.y);
  if (role == "Save") client_->SaveJob(at.x, at.y);
  if (role == "SaveAs") client_->SaveJobAs(at.x, at.y);
  if (role == "Duplicate") client_->DuplicateJob(at.x, at.y);
}
