#pragma once
// Carries out a layout switch: loads the file, then, on a later turn of the
// GUI thread (never inside the event that asked for it), tells the product
// service that the windows change and opens the file's "primarylayout"
// window under the parent container. The host closes the old windows.
#include "core/AggregatableObject.h"
#include "core/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/DispatchService.h"
#include "interfaces/LayoutFactory.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/SkinSwitch.h"

class SkinSwitchHelper final
    : public MultiInterfaceObject<ISkinSwitchStart, ISiteInit, IDispatchCallback, ILayoutLoadTarget> {
 public:
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE Start(IComponentContainer* parent, const char* fileName) override;
  // A failed load ends the switch without a word; a loaded document waits
  // for the posted callback.
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT status, IUnknown* document) override;
  // The posted callback.
  HRESULT STDMETHODCALLTYPE Run() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  InterfacePtr<IKSOObjectFactory> context_;
  InterfacePtr<IComponentContainer> parent_;
  InterfacePtr<IUnknown> document_;
};
