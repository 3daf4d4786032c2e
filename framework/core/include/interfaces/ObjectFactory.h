#pragma once
// The object factory that every host context, site and the object broker's
// root answer: creates an object or hands out a registered service by id.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_MAKER_GUID(IID_IKSOObjectFactory, 0x00000000);

struct IKSOObjectFactory : IUnknown {
  // Slot 3: a new object (or the shared service) of the class id.
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) = 0;
  // Slot 4: the same, aggregated into the given outer object when it is not null.
  virtual HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer,
                                                            IUnknown** out) = 0;
};

OSTREL_INTERFACE_ID(IKSOObjectFactory, IID_IKSOObjectFactory);
