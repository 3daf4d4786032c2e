#pragma once
// A job: its settings, its input and its media profile. What a run does
// comes with the job engine; until then the slots of a run answer E_NOTIMPL,
// and the job answers neither the job file nor the snapshot interface.
#include "foundation/PropertyBagImpl.h"
#include "jobmodel/JobFace.h"

class Job final : public PropertyBagImpl<IKVJob> {
 public:
  HRESULT STDMETHODCALLTYPE Encode(ULONG) override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE Stop() override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE Cancel() override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE GetInput(ITypedPropertyBag** input) override;
  HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag* input) override;
  HRESULT STDMETHODCALLTYPE SetMediaProfile(IKVMediaProfile* profile) override;
  HRESULT STDMETHODCALLTYPE GetMediaProfile(ULONG index, IKVMediaProfile** profile) override;
  HRESULT STDMETHODCALLTYPE Reserved49() override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE Reserved50() override { return NotBuilt(); }
  ULONG STDMETHODCALLTYPE HasOutput() override { return profile_.IsSet() ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE GetClipInformation(ITypedPropertyBag**) override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE Reserved53() override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE GetEventSource(IUnknown**) override { return NotBuilt(); }

 private:
  static HRESULT NotBuilt() { return E_NOTIMPL; }

  InterfacePtr<ITypedPropertyBag> input_;
  InterfacePtr<IKVMediaProfile> profile_;
};
