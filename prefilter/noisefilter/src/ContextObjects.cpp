/*
 * Creates an object by class id through the factory that the context exposes, and returns it as
 * the requested interface, or null with a failure code.
 */
#include "prefilter/ContextObjects.h"

#include "interfaces/ObjectFactory.h"

HRESULT CreateThroughContext(IUnknown* context, REFCLSID clsid, REFIID iid, void** out) {
  *out = nullptr;
  InterfacePtr<IKSOObjectFactory> factory;
  if (!context || FAILED(factory.QueryFrom(context))) return E_FAIL;
  InterfacePtr<IUnknown> object;
  HRESULT hr = factory->CreateInstance(clsid, object.Receive());
  if (FAILED(hr)) return hr;
  if (!object.IsSet()) return E_FAIL;
  hr = object->QueryInterface(iid, out);
  if (FAILED(hr)) *out = nullptr;
  return hr;
}
