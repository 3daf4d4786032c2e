/*
 * Copies settings into an object by deep-copying the bag and then setting the copy's properties on
 * the target one by one, so the target is given properties of the copy, not of the caller's bag.
 */
#include "jobs/SdkCreation.h"

#include "foundation/PropertyBagTools.h"

HRESULT CopySettingsInto(ITypedPropertyBag* target, ITypedPropertyBag* settings) {
  if (!target || !settings) return E_POINTER;
  InterfacePtr<IPropertyBagTools> tools;
  InterfacePtr<ITypedPropertyBag> copy;
  HRESULT hr = PropertyBagTools::Create(tools.Receive());
  if (FAILED(hr)) return hr;
  // Its status is that of its walk, a failure for an empty bag: the copy tells.
  tools->DeepCopy(settings, copy.Receive());
  if (!copy.IsSet()) return E_OUTOFMEMORY;
  InterfacePtr<ITypedPropertyEnumerator> walk;
  hr = copy->Enumerate(walk.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedProperty> p;
  // The end code is itself a success, so it needs its own test. A refused property stops the copy,
  // leaving the earlier ones set.
  for (hr = walk->First(p.Receive()); SUCCEEDED(hr) && hr != kPropertyEnumEnd; hr = walk->Next(p.Receive())) {
    const HRESULT stored = target->SetProperty(p.Get());
    if (FAILED(stored)) return stored;
  }
  return S_OK;
}
