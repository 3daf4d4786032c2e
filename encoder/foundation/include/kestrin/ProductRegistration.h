#pragma once
// How the window managers meet the product when they are sited: the
// context's factory, the product the host runs found through it, and the
// manager registered with the product under its name.
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"

// The product the host runs, through `factory`. KSO_E_WRONGSTATE when the
// host runs another product: each lookup then makes a product of its own,
// which nothing starts and which is gone when the caller lets go of it.
HRESULT FindRunningProduct(IKSOObjectFactory* factory, InterfacePtr<IUnknown>& product);

// The manager registered with the product the host runs (FindRunningProduct;
// KSO_E_WRONGSTATE under another product, where no product is kept).
// `product` receives the product's `face` (null on failure): a product
// without it fails before the manager registers. The first failing step's
// result; `factory` and `product` keep what was reached.
HRESULT RegisterWithProduct(IUnknown* context, IUnknown* manager, const char* name, REFIID face,
                            InterfacePtr<IKSOObjectFactory>& factory, void** product);

// The same through the face `product` holds.
template <class Face>
HRESULT RegisterWithProduct(IUnknown* context, IUnknown* manager, const char* name,
                            InterfacePtr<IKSOObjectFactory>& factory, InterfacePtr<Face>& product) {
  return RegisterWithProduct(context, manager, name, IidOf<Face>(), factory,
                             reinterpret_cast<void**>(product.Receive()));
}
