#pragma once
// Objects made through the SDK context's object factory.
#include "core/com/InterfacePtr.h"
#include "jobmodel/TypedPropertyBag.h"

// A new object of the class through the context's IKSOObjectFactory, asked
// for `Interface`; E_FAIL without a context.
HRESULT CreateThroughContext(IUnknown* context, REFCLSID clsid, REFIID iid, void** out);

template <class Interface>
HRESULT CreateThroughContext(IUnknown* context, REFCLSID clsid, InterfacePtr<Interface>& out) {
  return CreateThroughContext(context, clsid, IidOf<Interface>(), reinterpret_cast<void**>(out.Receive()));
}

// A new empty typed property bag of the context.
inline HRESULT CreateBag(IUnknown* context, InterfacePtr<ITypedPropertyBag>& out) {
  return CreateThroughContext(context, IID_ITypedPropertyBag, out);
}
