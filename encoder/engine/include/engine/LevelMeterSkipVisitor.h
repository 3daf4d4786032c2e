#pragma once
// Shown each filter of a job being saved: level meters ("pluginType"
// "levelMeterPrefilter") are left out, so job files never hold them.
#include "foundation/RefObject.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/SettingsFiles.h"

class LevelMeterSkipVisitor final : public RefObject<IFilterSaveVisitor> {
 public:
  HRESULT STDMETHODCALLTYPE Visit(ITypedPropertyBag* filter, LONG* keep) override;
};

// Saves the SDK job to the path through its job file interface, without its
// level meters, as SaveSettingsFileOver saves it.
HRESULT SaveJobFile(IKVJob* job, const char* path);
