#include "Job.h"

#include "EncodeRun.h"

Job::Job() : sinks_(new StatusSinks), stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  source_ = InterfacePtr<IStatusEventSource>(sinks_);
}

HRESULT Job::Encode(ULONG) {
  // One run at a time. The stop event is cleared before the run is marked,
  // so a stop that comes once the run is marked is never lost.
  if (running_) return E_FAIL;
  ResetEvent(stop_.Get());
  if (InterlockedCompareExchange(&running_, 1, 0) != 0) return E_FAIL;
  const HRESULT hr = EncodeRun(this, profile_.Get(), *sinks_, stop_.Get()).Execute();
  InterlockedExchange(&running_, 0);
  return hr;
}

HRESULT Job::EndRun() {
  if (running_) SetEvent(stop_.Get());
  return S_OK;
}

HRESULT Job::GetEventSource(IUnknown** source) {
  if (!source) return E_POINTER;
  source_.AddRefTo(source);
  return S_OK;
}

HRESULT Job::GetInput(ITypedPropertyBag** input) {
  if (!input) return E_POINTER;
  *input = nullptr;
  return input_.IsSet() ? input_.CopyTo(input) : E_FAIL;
}

HRESULT Job::SetInput(ITypedPropertyBag* input) {
  input_ = InterfacePtr<ITypedPropertyBag>(input);  // none clears it
  return S_OK;
}

HRESULT Job::SetMediaProfile(IKVMediaProfile* profile) {
  if (!profile) return E_INVALIDARG;
  profile_ = InterfacePtr<IKVMediaProfile>(profile);
  return S_OK;
}

HRESULT Job::GetMediaProfile(ULONG index, IKVMediaProfile** profile) {
  if (!profile) return E_POINTER;
  *profile = nullptr;
  if (index != 0) return E_INVALIDARG;
  return profile_.IsSet() ? profile_.CopyTo(profile) : E_FAIL;
}
