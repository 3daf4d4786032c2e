// The audience and audience template windows: opening them on a job's
// audience or on the user's templates, and their changes passed on to the
// output window.
#include "engine/JobBags.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "kestrin/AudienceManagerFaces.h"

namespace {

AudienceList AudiencesIn(IKVAudienceCollection* collection) {
  AudienceList audiences;
  const ULONG count = collection ? collection->GetAudienceCount() : 0;
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<IKVAudience> audience;
    if (SUCCEEDED(collection->GetAudience(index, audience.Receive()))) audiences.push_back(audience);
  }
  return audiences;
}

}  // namespace

HRESULT CKestrinProduct::EditAudience(LONG index, LONG_PTR argument, IUnknown* audiences) {
  JobRecord* job = SelectedJob();
  const bool readOnly = !job || job->state == kJobEncoding;
  // The caller's list is the selected job's own; without a job, what the
  // caller shows can still be looked at.
  InterfacePtr<IKVAudienceCollection> given;
  if (audiences) given.QueryFrom(audiences);
  InterfacePtr<IKVAudienceCollection> collection = job ? AudienceCollectionOf(*job) : given;
  InterfacePtr<IKVAudience> audience;
  HRESULT hr = collection.IsSet() && index >= 0 ? collection->GetAudience(static_cast<ULONG>(index), audience.Receive())
                                                : E_FAIL;
  if (FAILED(hr)) return hr;
  OpenWindow(kWindowAudienceTemplateSettings);
  OpenWindow(kWindowAudienceSettings);
  auto manager = managers_.Get<IKestrinAudienceWindowManager>(ManagerSlot::kAudience);
  if (!manager.IsSet()) return E_FAIL;
  // The manager borrows the list for the edit, which ends with the run.
  const AudienceList siblings = AudiencesIn(given.IsSet() ? given.Get() : collection.Get());
  AudienceTemplateCollection* templates = audienceTemplates_ ? &audienceTemplates_->Collection() : nullptr;
  hr = manager->ShowAudience(index, audience.Get(), templates, &siblings, readOnly ? 1 : 0);
  if (FAILED(hr)) return hr;
  const HRESULT run = windows_.RunDialog(kWindowAudienceSettings, argument);
  if (FAILED(run)) return run;
  // The rates or the kind of the audience may have changed the job's VBR
  // messages, its file names and its readiness.
  if (!readOnly && !Selection().empty()) CheckBroadcastAudiences();
  return hr;
}

HRESULT CKestrinProduct::OpenAudienceProperties(LONG row, IUnknown*) {
  JobRecord* job = SelectedJob();
  const auto audiences = job ? AudienceCollectionOf(*job) : InterfacePtr<IKVAudienceCollection>();
  return EditAudience(row, 0, audiences.Get());
}

HRESULT CKestrinProduct::RunAudienceTemplates(LONG index, LONG_PTR argument) {
  OpenWindow(kWindowAudienceTemplateSettings);
  auto manager = managers_.Get<IKestrinAudienceTemplateSettingsWindowManager>(ManagerSlot::kAudienceTemplateSettings);
  if (manager.IsSet()) manager->SelectTemplate(index);
  return windows_.RunDialog(kWindowAudienceTemplateSettings, argument);
}

HRESULT CKestrinProduct::AudienceEdited(LONG index, IUnknown* audience) {
  auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput);
  // The edited row stays the selected one.
  return output.IsSet() ? output->AudienceReplaced(index, audience, index) : S_OK;
}

HRESULT CKestrinProduct::AudienceTemplateSaved(IUnknown*) {
  auto settings = managers_.Get<IKestrinAudienceTemplateSettingsWindowManager>(ManagerSlot::kAudienceTemplateSettings);
  if (settings.IsSet()) settings->Open();
  return AudienceTemplatesChanged(-1);
}

HRESULT CKestrinProduct::AudienceTemplatesChanged(LONG index) {
  if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
    output->TemplatesChanged(index);
  }
  return S_OK;
}
