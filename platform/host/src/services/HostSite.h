#pragma once
// A site of the host: the context every plug-in library, product and
// component is given. Its object factory resolves ids through the router;
// it also answers the service registry. The site of a window's components
// hands out that window's host services (WindowHostServices) for the host
// services and focus manager ids.
#include <memory>

#include "services/ObjectRouter.h"
#include "interfaces/ServiceRegistry.h"

class HostSite final : public MultiInterfaceObject<IKSOObjectFactory, IServiceRegistry> {
 public:
  void Bind(std::shared_ptr<ObjectRouter> router) { router_ = std::move(router); }
  void BindWindow(IUnknown* windowServices) { windowServices_ = InterfacePtr<IUnknown>(windowServices); }

  // IKSOObjectFactory
  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID id, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID id, IUnknown* outer, IUnknown** out) override;

  // IServiceRegistry
  HRESULT STDMETHODCALLTYPE IsDeclared(REFCLSID id) override;
  HRESULT STDMETHODCALLTYPE RegisterInstance(REFCLSID id, IUnknown* instance) override;
  HRESULT STDMETHODCALLTYPE Declare(REFCLSID id) override;
  HRESULT STDMETHODCALLTYPE Withdraw(REFCLSID id) override;

 private:
  IUnknown* Self() { return static_cast<IKSOObjectFactory*>(this); }

  std::shared_ptr<ObjectRouter> router_;
  InterfacePtr<IUnknown> windowServices_;
};
