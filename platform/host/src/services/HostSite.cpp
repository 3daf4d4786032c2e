/*
 * Answers requests for objects and services by passing them to the bound router, or with E_FAIL
 * while none is bound. A site bound to a window answers two ids itself, before the router is
 * asked.
 */
#include "services/HostSite.h"

#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"

HRESULT HostSite::CreateInstance(REFCLSID id, IUnknown** out) {
  return CreateInstanceWithOuter(id, nullptr, out);
}

HRESULT HostSite::CreateInstanceWithOuter(REFCLSID id, IUnknown* outer, IUnknown** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  // With an outer object the request goes to the router even for these ids.
  if (windowServices_.IsSet() && outer == nullptr &&
      (IsEqualCLSID(id, IID_IHostServices) || IsEqualCLSID(id, IID_IFocusManager))) {
    return windowServices_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out));
  }
  return router_ ? router_->Create(id, outer, Self(), out) : E_FAIL;
}

HRESULT HostSite::IsDeclared(REFCLSID id) {
  if (!router_) return E_FAIL;
  // Both are success codes, so callers must compare with S_OK; SUCCEEDED cannot tell them apart.
  return router_->Services().IsDeclared(id) ? S_OK : S_FALSE;
}

HRESULT HostSite::RegisterInstance(REFCLSID id, IUnknown* instance) {
  return router_ ? router_->Services().RegisterInstance(id, instance) : E_FAIL;
}

HRESULT HostSite::Declare(REFCLSID id) {
  return router_ ? router_->Services().Declare(id) : E_FAIL;
}

HRESULT HostSite::Withdraw(REFCLSID id) {
  return router_ ? router_->Services().Withdraw(id) : E_FAIL;
}
