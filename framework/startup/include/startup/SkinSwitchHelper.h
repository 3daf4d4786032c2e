#pragma once
// Carries out a layout switch: loads the file, then, on a later turn of the
// GUI thread (never inside the event that asked for it), tells the product
// service that the windows change and opens the file's "primarylayout"
// window under the parent container. The host closes the old windows.
// Windows the user closed after the click are taken down on later turns of
// their own: the switch waits for those, and opens nothing when every window
// that was open at the click has gone (the product is ending).
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/DispatchService.h"
#include "interfaces/LayoutFactoryFaces.h"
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
  // The posted callback: runs twice, the first time only posting itself
  // again behind the take-downs queued meanwhile.
  HRESULT STDMETHODCALLTYPE Run() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT PostRun();
  bool AnyWindowStillOpen() const;

  InterfacePtr<IKSOObjectFactory> context_;
  InterfacePtr<IComponentContainer> parent_;
  InterfacePtr<IUnknown> document_;
  // The windows under the parent when the switch was asked for.
  std::vector<InterfacePtr<IUnknown>> windowsAtStart_;
  bool waited_ = false;
};
