// An input in stored settings: the bag it was made from and its prefilter
// chain. What it says of its file or devices is found again when it is read
// back, so a job file opened after its input file went away says so.
#include "foundation/PropertyBag.h"
#include "inputs/Input.h"
#include "jobs/SdkCreation.h"

HRESULT Input::GetStoredBag(ITypedPropertyBag** bag) {
  if (!bag) return E_POINTER;
  *bag = nullptr;
  InterfacePtr<ITypedPropertyBag> stored;
  InterfacePtr<ITypedPropertyBag> user;
  HRESULT hr = PropertyBag::Create(stored.Receive());
  if (SUCCEEDED(hr) && SUCCEEDED(GetBag("userSpecifiedPropBag", user.Receive())) && user.IsSet()) {
    hr = stored->SetBag("userSpecifiedPropBag", user.Get());
  }
  if (SUCCEEDED(hr)) stored.AddRefTo(bag);
  return hr;
}

HRESULT Input::Loaded() {
  InterfacePtr<ITypedPropertyBag> user;
  if (FAILED(GetBag("userSpecifiedPropBag", user.Receive())) || !user.IsSet()) return E_FAIL;
  const HRESULT hr = CopySettingsInto(this, user.Get());
  if (FAILED(hr)) return hr;
  Describe();
  return S_OK;
}
