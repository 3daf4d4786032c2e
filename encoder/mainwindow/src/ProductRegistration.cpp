/*
 * Creates the product object through the context's factory and registers the manager with it by
 * name, clearing both output references first so that a failed call cannot leave those of an
 * earlier one.
 */
#include "mainwindow/ProductRegistration.h"

#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"

HRESULT RegisterWithProduct(IUnknown* context, IUnknown* manager, const char* name,
                            InterfacePtr<IKSOObjectFactory>& factory, InterfacePtr<IUnknown>& product) {
  factory.Release();
  product.Release();
  if (!context) return E_FAIL;
  HRESULT hr = factory.QueryFrom(context);
  if (SUCCEEDED(hr)) hr = factory->CreateInstance(CLSID_KestrinProduct, product.Receive());
  InterfacePtr<IKestrinManagerHost> host;
  if (SUCCEEDED(hr)) hr = host.QueryFrom(product.Get());
  return SUCCEEDED(hr) ? host->RegisterManager(manager, name) : hr;
}
