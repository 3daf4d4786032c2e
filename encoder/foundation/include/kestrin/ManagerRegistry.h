#pragma once
// The shared registry of window managers: its SetSite declares the twenty
// manager classes as host services, its end withdraws them (only the end of
// the host's shared registry: one made while its class was no service yet
// leaves them to the others), and FindManager turns a short name into the
// one shared manager.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/WindowManager.h"

class ManagerRegistry final : public MultiInterfaceObject<IManagerRegistry, ISiteInit> {
 public:
  // E_FAIL before the registry has a site.
  HRESULT STDMETHODCALLTYPE FindManager(const char* name, IUnknown** out) override;
  // Declares every manager class in order and stops at the first failure,
  // which it returns. A second site declares them all again.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;

  // Withdraws the twenty classes from the service registry of the factory,
  // when the registry is the shared one.
  ~ManagerRegistry() override;

 private:
  InterfacePtr<IKSOObjectFactory> factory_;
  bool shared_ = false;
};
