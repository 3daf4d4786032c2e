/*
 * Saves a job through a visitor that clears the keep flag of level meter prefilters. For other
 * filters the flag is not written, so the caller's initial value stands.
 */
#include "engine/LevelMeterSkipVisitor.h"

#include <cstring>

#include "foundation/SettingsFileWrite.h"
#include "jobmodel/JobFace.h"

HRESULT LevelMeterSkipVisitor::Visit(ITypedPropertyBag* filter, LONG* keep) {
  if (!filter || !keep) return E_POINTER;
  const char* type = nullptr;
  if (SUCCEEDED(filter->GetString("pluginType", &type)) && type && std::strcmp(type, "levelMeterPrefilter") == 0) {
    *keep = 0;
  }
  return S_OK;
}

HRESULT SaveJobFile(IKVJob* job, const char* path) {
  auto visitor = MakeRef<IFilterSaveVisitor, LevelMeterSkipVisitor>();
  return SaveSettingsFileOver(job, path, visitor.Get());
}
