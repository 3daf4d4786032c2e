#pragma once
// How the small window managers meet the product when they are sited: the
// context's factory, the product made through it, and the manager
// registered with the product under its name.
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"

// The first failing step's result; `factory` and `product` keep what was
// reached.
HRESULT RegisterWithProduct(IUnknown* context, IUnknown* manager, const char* name,
                            InterfacePtr<IKSOObjectFactory>& factory, InterfacePtr<IUnknown>& product);
