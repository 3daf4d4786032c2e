#include "kestrin/ProductRegistration.h"

#include "core/com/FaceOf.h"
#include "core/com/Result.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"

HRESULT FindRunningProduct(IKSOObjectFactory* factory, InterfacePtr<IUnknown>& product) {
  product.Release();
  if (!factory) return E_POINTER;
  InterfacePtr<IUnknown> first, second;
  HRESULT hr = factory->CreateInstance(CLSID_KestrinProduct, first.Receive());
  if (SUCCEEDED(hr)) hr = factory->CreateInstance(CLSID_KestrinProduct, second.Receive());
  if (FAILED(hr)) return hr;
  if (FaceOf<IUnknown>(first.Get()).Get() != FaceOf<IUnknown>(second.Get()).Get()) return KSO_E_WRONGSTATE;
  product = first;
  return S_OK;
}

HRESULT RegisterWithProduct(IUnknown* context, IUnknown* manager, const char* name, REFIID face,
                            InterfacePtr<IKSOObjectFactory>& factory, void** product) {
  factory.Release();
  if (!product) return E_POINTER;
  *product = nullptr;
  if (!context) return E_FAIL;
  HRESULT hr = factory.QueryFrom(context);
  // Only the product the host runs: one made for this manager alone would
  // hold the manager as the manager holds it, so nothing would ever stop it,
  // and its threads would still run when its plug-in unloads.
  InterfacePtr<IUnknown> made;
  if (SUCCEEDED(hr)) hr = FindRunningProduct(factory.Get(), made);
  if (SUCCEEDED(hr)) hr = made->QueryInterface(face, product);
  InterfacePtr<IKestrinManagerHost> host;
  if (SUCCEEDED(hr)) hr = host.QueryFrom(made.Get());
  return SUCCEEDED(hr) ? host->RegisterManager(manager, name) : hr;
}
