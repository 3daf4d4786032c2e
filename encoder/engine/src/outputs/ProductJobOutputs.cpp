// What the output window tells the product about the first selected job's
// outputs, audiences and passes.
#include "EngineLog.h"
#include "engine/JobBags.h"
#include "engine/JobOutputRules.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/StatisticsManagerFaces.h"

namespace {

// Gives null when nothing is selected. With several jobs selected the first one stands for all of
// them.
JobRecord* FirstSelectedJob(CKestrinProduct& product) {
  const std::vector<LONG> selection = product.Selection();
  return selection.empty() ? nullptr : product.Job(selection.front());
}

}  // namespace

// With onlyWhenSingle set, a selection of several jobs is left alone. Otherwise the first of them
// is checked again and the preview refreshed.
void CKestrinProduct::RefreshFirstSelectedJob(bool onlyWhenSingle) {
  const std::vector<LONG> selection = Selection();
  if (selection.empty() || (onlyWhenSingle && selection.size() != 1)) return;
  views_->ReevaluateJobReadiness(selection.front(), true);
  previews_.RefreshOutputPreview();
}

// The value carries the index of the template to select in the window.
HRESULT CKestrinProduct::EditTemplate(LONG_PTR value, LONG_PTR owner) {
  RunAudienceTemplates(static_cast<LONG>(value), owner);
  return S_OK;
}

// Brings everything that depends on the audiences' rate control up to date for the first selected
// job: its messages, file extensions, readiness, preview, statistics and destination list.
HRESULT CKestrinProduct::CheckBroadcastAudiences() {
  const std::vector<LONG> selection = Selection();
  JobRecord* job = selection.empty() ? nullptr : Job(selection.front());
  if (job) {
    auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain);
    const bool vbr = JobIsVBR(job->sdkJob.Get());
    if (main.IsSet()) {
      if (!vbr) {
        main->RemoveJobMessages(job, kVbrNeedsServer);
        main->RemoveJobMessages(job, kLegacyPushWithVbr);
      } else if (JobHasLegacyPush(job->sdkJob.Get())) {
        main->AddJobMessage(job, kLegacyPushWithVbr, kLegacyPushText);
      } else {
        main->AddJobMessage(job, kVbrNeedsServer, kVbrNeedsServerText);
      }
    }
    // Comes before the readiness check and the preview refresh, so that both work with the
    // adjusted file names.
    if (job->sdkJob.IsSet()) NormalizeOutputExtensions(job->sdkJob.Get());
    views_->ReevaluateJobReadiness(selection.front(), true);
    previews_.RefreshOutputPreview();
    auto statistics = managers_.Get<IKestrinStatisticsWindowManager>(ManagerSlot::kStatistics);
    if (statistics.IsSet()) statistics->JobSelectionChanged(static_cast<LONG>(selection.size()), SelectedJob());
    views_->DestinationList();
  }
  // Runs without a selection too, and then passes -1 in place of a job index.
  views_->RefreshJobViews(selection.empty() ? -1 : selection.front());
  return S_OK;
}

// The four arguments are not used, since the state is read afresh from the selection. The preview
// is refreshed even when no job is selected.
HRESULT CKestrinProduct::JobOutputsChanged(LONG, LONG, LONG, LONG) {
  const std::vector<LONG> selection = Selection();
  if (!selection.empty()) views_->ReevaluateJobReadiness(selection.front(), true);
  previews_.RefreshOutputPreview();
  return S_OK;
}

HRESULT CKestrinProduct::JobSettingsChanged() {
  RefreshFirstSelectedJob(false);
  return S_OK;
}

HRESULT CKestrinProduct::JobChanged() {
  RefreshFirstSelectedJob(true);
  return S_OK;
}

// No selection is not an error, but a record without an SDK job gives E_FAIL. The refresh follows
// even when the setting could not be written, and the caller still gets the result of the write.
HRESULT CKestrinProduct::SetTwoPass(LONG twoPass) {
  JobRecord* job = FirstSelectedJob(*this);
  if (!job) return S_OK;
  const HRESULT hr = job->sdkJob.IsSet() ? job->sdkJob->SetBool("enableTwoPass", twoPass ? TRUE : FALSE) : E_FAIL;
  RefreshFirstSelectedJob(false);
  return hr;
}

// Returns 0 also when there is no job or the setting cannot be read, so 0 does not prove that the
// setting is stored as off.
LONG CKestrinProduct::GetTwoPass() {
  JobRecord* job = FirstSelectedJob(*this);
  BOOL twoPass = FALSE;
  if (!job || !job->sdkJob.IsSet() || FAILED(job->sdkJob->GetBool("enableTwoPass", &twoPass))) return 0;
  return twoPass ? 1 : 0;
}

// CountDestinationsOf accepts a null job and counts 0, so no selection gives 0 here.
LONG CKestrinProduct::HasServerDestination() {
  return CountDestinationsOf(FirstSelectedJob(*this), kServerTypes) > 0 ? 1 : 0;
}

// RemoveDestination checks the index and the selection itself, so an index out of range removes
// nothing.
HRESULT CKestrinProduct::RemoveOutput(LONG index) {
  ENGINE_LOG(kLogDiagnostic1, "Product class removing output at index %i", static_cast<int>(index));
  RemoveDestination(index);
  return S_OK;
}
