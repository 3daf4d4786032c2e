#include "kestrin/ManagerRegistry.h"

#include <cstring>

#include "interfaces/ServiceRegistry.h"
#include "kestrin/ManagerTable.h"

HRESULT ManagerRegistry::FindManager(const char* name, IUnknown** out) {
  if (!name || !out) return E_POINTER;
  for (const ManagerEntry& manager : kManagers) {
    if (std::strcmp(manager.shortName, name) != 0) continue;
    // Without a site there is no factory to ask.
    if (!factory_.IsSet()) return E_FAIL;
    return factory_->CreateInstance(manager.classId, out);
  }
  return E_FAIL;
}

HRESULT ManagerRegistry::SetSite(IUnknown* site) {
  factory_.Release();
  if (!site) return E_INVALIDARG;
  factory_.QueryFrom(site);
  InterfacePtr<IServiceRegistry> services;
  HRESULT hr = services.QueryFrom(site);
  if (FAILED(hr)) return hr;
  // A registry made while its class is no service yet (the plug-in that
  // declares it loads later) lives only as long as one lookup: the managers
  // it shares by then serve every later lookup, so it must not take them
  // with it.
  shared_ = services->IsDeclared(CLSID_ManagerRegistry) == S_OK;
  for (const ManagerEntry& manager : kManagers) {
    hr = services->Declare(manager.classId);
    if (FAILED(hr)) break;
  }
  return hr;
}

ManagerRegistry::~ManagerRegistry() {
  InterfacePtr<IServiceRegistry> services;
  if (shared_ && factory_.IsSet() && SUCCEEDED(services.QueryFrom(factory_.Get()))) {
    for (const int index : kManagerWithdrawalOrder) services->Withdraw(kManagers[index].classId);
  }
  services.Release();
  factory_.Release();
}
