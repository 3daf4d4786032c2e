#pragma once
// The host context a product or library is sited with: hands out the services
// a test offers, answers broker ids from the object broker, and records the
// service ids declared and withdrawn.
#include <map>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/ServiceRegistry.h"

class FakeHost final : public MultiInterfaceObject<IKSOObjectFactory, IServiceRegistry> {
 public:
  // Every later request of `id` gets `service`.
  void Offer(REFCLSID id, IUnknown* service);

  // IKSOObjectFactory
  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID id, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID id, IUnknown* outer, IUnknown** out) override;

  // IServiceRegistry
  HRESULT STDMETHODCALLTYPE IsDeclared(REFCLSID id) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterInstance(REFCLSID id, IUnknown* instance) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Declare(REFCLSID id) override;
  HRESULT STDMETHODCALLTYPE Withdraw(REFCLSID id) override;

  std::vector<GUID> declared;
  std::vector<GUID> withdrawn;
  std::vector<GUID> requested;  // every id asked of CreateInstance

 private:
  struct IdLess {
    bool operator()(const GUID& a, const GUID& b) const;
  };
  std::map<GUID, InterfacePtr<IUnknown>, IdLess> services_;
};
