#pragma once
// A load target of the host's layout factory that keeps what it was told.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/LayoutFactoryFaces.h"

class LayoutLoadTarget final : public MultiInterfaceObject<ILayoutLoadTarget> {
 public:
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT loadStatus, IUnknown* loaded) override {
    status = loadStatus;
    document = InterfacePtr<IUnknown>(loaded);
    return S_OK;
  }
  HRESULT status = E_PENDING;
  InterfacePtr<IUnknown> document;
};
