#include "core/dll/ObjectFactoryPtr.h"

#include "core/com/Result.h"
#include "core/dll/ObjectBrokerClient.h"

bool ObjectFactoryPtr::Assign(IUnknown* object) {
  if (object) {
    factory_.QueryFrom(object);
  } else {
    factory_.Release();
  }
  return factory_.IsSet();
}

HRESULT ObjectFactoryPtr::CreateInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IKSOObjectFactory> factory = factory_;
  if (!factory.IsSet() && FAILED(ObjectBrokerClient::Instance().GetRootFactory(factory.Receive()))) {
    return KSO_E_WRONGSTATE;
  }
  // An aggregated object lives by its inner IUnknown, which only the outer
  // object may hold: querying it for another face and releasing it would
  // destroy the object. So with an outer only IUnknown can be asked for.
  if (outer && !IsEqualIID(iid, IID_IUnknown)) return E_INVALIDARG;
  InterfacePtr<IUnknown> object;
  const HRESULT hr = factory->CreateInstanceWithOuter(clsid, outer, object.Receive());
  if (FAILED(hr)) return hr;
  if (outer) {
    object.CopyTo(reinterpret_cast<IUnknown**>(out));
    return S_OK;
  }
  return object->QueryInterface(iid, out);
}

HRESULT CreateObjectFromSite(IUnknown* site, REFCLSID clsid, IUnknown* outer, REFIID iid, void** out) {
  return ObjectFactoryPtr(site).CreateInstance(clsid, outer, iid, out);
}
