#pragma once
// A component's or product's site for tests: its object factory hands out the
// objects a test provides by class id (one shared instance each) and passes
// every other id to the object broker's root, as the host does. It records
// the class ids asked for and the service ids declared and withdrawn.
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/ServiceRegistry.h"

namespace testsupport {

class FakeSite final : public MultiInterfaceObject<IKSOObjectFactory, IServiceRegistry> {
 public:
  // Hands out `object` for `clsid` from now on (held by the site).
  void Provide(REFCLSID clsid, IUnknown* object);
  // How often a class id was asked for, through either slot.
  int Requests(REFCLSID clsid) const;
  // How often slot 4 was called.
  int AggregatingCalls() const { return aggregatingCalls_; }

  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer,
                                                    IUnknown** out) override;

  HRESULT STDMETHODCALLTYPE IsDeclared(REFCLSID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterInstance(REFCLSID, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Declare(REFCLSID id) override;
  HRESULT STDMETHODCALLTYPE Withdraw(REFCLSID id) override;

  std::vector<GUID> declared;
  std::vector<GUID> withdrawn;

 private:
  HRESULT Create(REFCLSID clsid, IUnknown* outer, IUnknown** out);

  struct Provided {
    GUID clsid;
    InterfacePtr<IUnknown> object;
  };
  std::vector<Provided> provided_;
  std::vector<GUID> requests_;
  int aggregatingCalls_ = 0;
};

}  // namespace testsupport
