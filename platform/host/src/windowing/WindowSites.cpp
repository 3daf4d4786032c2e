/*
 * Builds sites for window components and for the components inside them. OpenWindow opens a new
 * scope and SiteUnder finds an existing one. Both hand it to MakeSite, which ties the scope, the
 * application services and the router together in a new HostSite.
 */
#include "windowing/WindowSites.h"

#include "services/HostSite.h"
#include "windowing/WindowHostServices.h"
#include "input/WindowScopes.h"

WindowSites::WindowSites(std::shared_ptr<ObjectRouter> router, IUnknown* application)
    : router_(std::move(router)), application_(application) {}

HRESULT WindowSites::OpenWindow(IUnknown* window, IUnknown** site) {
  if (!site) return E_POINTER;
  *site = nullptr;
  auto scope = WindowScopes::Instance().Open(window);
  return scope ? MakeSite(std::move(scope), site) : E_INVALIDARG;
}

HRESULT WindowSites::SiteUnder(IUnknown* parent, IUnknown** site) {
  if (!site) return E_POINTER;
  *site = nullptr;
  auto scope = WindowScopes::Instance().Find(parent);
  // S_FALSE is no error: it tells the caller that no window scope lies above the parent.
  return scope ? MakeSite(std::move(scope), site) : S_FALSE;
}

HRESULT WindowSites::MakeSite(std::shared_ptr<WindowScope> scope, IUnknown** site) {
  InterfacePtr<WindowHostServices> services;
  InterfacePtr<HostSite> made;
  HRESULT hr = MakeObject(services);
  if (SUCCEEDED(hr)) hr = MakeObject(made);
  if (FAILED(hr)) return hr;
  // The services get their scope before the site refers to them, so the site never exposes unbound
  // services.
  services->Bind(std::move(scope), application_.Get());
  made->Bind(router_);
  made->BindWindow(static_cast<AggregatableObject*>(services.Get()));
  *site = static_cast<IKSOObjectFactory*>(made.Get());
  (*site)->AddRef();
  return S_OK;
}
