#pragma once
// The host's side of shared services for tests: a site that answers the
// object factory and the service registry. Declarations and withdrawals are
// logged by the manager's short name ("Declare Main"); a declared id yields
// the one object provided for it, sited with this host once before it is
// first handed out, as the host does.
#include <functional>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/ServiceRegistry.h"

class ServiceHost final : public MultiInterfaceObject<IKSOObjectFactory, IServiceRegistry> {
 public:
  // Hands out `object` for `clsid` (held by the host).
  void Provide(REFCLSID clsid, IUnknown* object);
  // Hands out a new object from `make` on every request for `clsid`.
  using Maker = std::function<HRESULT(IUnknown** out)>;
  void ProvideEach(REFCLSID clsid, Maker make) { makers_.push_back({clsid, std::move(make)}); }
  // Declarations from the n-th on (counted from 1) fail with E_OUTOFMEMORY.
  int failFromDeclaration = 0;
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  IUnknown* Site() { return static_cast<IKSOObjectFactory*>(this); }

  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) override;

  HRESULT STDMETHODCALLTYPE IsDeclared(REFCLSID id) override;
  HRESULT STDMETHODCALLTYPE RegisterInstance(REFCLSID id, IUnknown* instance) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Declare(REFCLSID id) override;
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Withdraw(REFCLSID id) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override {
    provided_.clear();
    makers_.clear();
  }

 private:
  struct Provided {
    GUID clsid;
    InterfacePtr<IUnknown> object;
    bool sited;
  };
  struct Made {
    GUID clsid;
    Maker make;
  };
  std::vector<Provided> provided_;
  std::vector<Made> makers_;
  std::vector<GUID> declared_;
  std::vector<std::string> calls_;
  int declarations_ = 0;
};
