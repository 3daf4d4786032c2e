#pragma once
// The product service told before a layout switch opens its new window: every
// top-level window open at that moment goes to list B, which closes it on a
// later turn. So the new window is open (and holds the product's lock)
// before the old ones let theirs go, and the old windows, their controls and
// actors outlive the event and the callback that switched.
#include "ComSupport.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ComponentList.h"
#include "interfaces/ProductServices.h"

class WindowsChangingService final : public MultiInterfaceObject<IWindowsChangingSink> {
 public:
  // Neither is held: the host outlives the service's use. Null ends it.
  void Configure(IComponentContainer* root, IComponentList* closing) {
    root_ = root;
    closing_ = closing;
  }

  HRESULT STDMETHODCALLTYPE WindowsChanging() override;

 private:
  IComponentContainer* root_ = nullptr;
  IComponentList* closing_ = nullptr;
};
