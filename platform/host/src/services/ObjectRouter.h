#pragma once
// Resolves every CreateInstance of the host's sites, in this order:
//  1. the host's own services and objects (by service, class or face id);
//  2. declared services (one shared instance, sited once with the
//     application site) and 3. registered instances;
//  4. broker objects (a new one each time, from this module's broker);
//  5. the class alias table, then 6. the plug-in class map: the library
//     creates the class and the object is sited with the requesting site
//     when it answers ISiteInit;
//  7. otherwise E_FAIL.
// Thread-safe once configured: the configuration is set on the GUI thread
// before the product starts and dropped after it is released.
#include <functional>
#include <map>

#include "ComSupport.h"
#include "product/PluginRegistry.h"
#include "services/ServiceTable.h"
#include "interfaces/ObjectFactory.h"

class ObjectRouter {
 public:
  // Hands out one of the host's own objects for a requesting site.
  using Provider = std::function<HRESULT(IUnknown* site, IUnknown** out)>;

  void AddHostObject(REFCLSID id, Provider provider);
  void SetPlugins(const PluginRegistry* plugins) { plugins_ = plugins; }
  // The site that declared services are sited with (not held).
  void SetApplicationSite(IUnknown* site) { applicationSite_ = site; }
  // Drops the whole configuration and every shared instance; later requests
  // fail. For host shutdown.
  void Detach();

  // `outer` aggregates a new object; shared instances are never aggregated.
  HRESULT Create(REFCLSID id, IUnknown* outer, IUnknown* site, IUnknown** out);

  ServiceTable& Services() { return services_; }

 private:
  // Steps 4-7.
  HRESULT CreateNew(REFCLSID id, IUnknown* outer, IUnknown* site, IUnknown** out);

  std::map<CLSID, Provider, ClassIdLess> hostObjects_;
  ServiceTable services_;
  const PluginRegistry* plugins_ = nullptr;
  IUnknown* applicationSite_ = nullptr;
};
