#include "Job.h"

HRESULT Job::GetInput(ITypedPropertyBag** input) {
  if (!input) return E_POINTER;
  *input = nullptr;
  return input_.IsSet() ? input_.CopyTo(input) : E_FAIL;
}

HRESULT Job::SetInput(ITypedPropertyBag* input) {
  if (!input) return E_INVALIDARG;
  input_ = InterfacePtr<ITypedPropertyBag>(input);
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
