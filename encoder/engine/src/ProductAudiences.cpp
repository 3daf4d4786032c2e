// The audience and audience template windows' changes, passed on to the
// output window.
#include "engine/JobPartManagerCalls.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"

HRESULT CKestrinProduct::AudienceEdited(LONG index, IUnknown* audience) {
  auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput);
  // The edited row stays the selected one.
  return output.IsSet() ? output->AudienceReplaced(index, audience, index) : S_OK;
}

HRESULT CKestrinProduct::AudienceTemplateSaved(IUnknown*) {
  if (auto settings = managers_.Get<IAudienceTemplateSettingsCalls>(ManagerSlot::kAudienceTemplateSettings);
      settings.IsSet()) {
    settings->ReloadTemplates();
  }
  return AudienceTemplatesChanged(-1);
}

HRESULT CKestrinProduct::AudienceTemplatesChanged(LONG index) {
  if (auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput); output.IsSet()) {
    output->TemplatesChanged(index);
  }
  return S_OK;
}
