#include "kestrin/ProductRegistration.h"

#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"

HRESULT RegisterWithProduct(IUnknown* context, IUnknown* manager, const char* name, REFIID face,
                            InterfacePtr<IKSOObjectFactory>& factory, void** product) {
  factory.Release();
  if (!product) return E_POINTER;
  *product = nullptr;
  if (!context) return E_FAIL;
  HRESULT hr = factory.QueryFrom(context);
  InterfacePtr<IUnknown> made;
  if (SUCCEEDED(hr)) hr = factory->CreateInstance(CLSID_KestrinProduct, made.Receive());
  if (SUCCEEDED(hr)) hr = made->QueryInterface(face, product);
  InterfacePtr<IKestrinManagerHost> host;
  if (SUCCEEDED(hr)) hr = host.QueryFrom(made.Get());
  return SUCCEEDED(hr) ? host->RegisterManager(manager, name) : hr;
}
