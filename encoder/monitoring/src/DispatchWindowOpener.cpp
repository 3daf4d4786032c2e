/*
 * Hands a callback to the host's dispatch service, which it looks up through the stored site on
 * each post. Create builds the object and sets its site before asking it for the opener interface,
 * so a caller never receives an opener whose site has yet to be set.
 */
#include "monitoring/DispatchWindowOpener.h"

#include "core/components/SiteLookups.h"
#include "interfaces/DispatchService.h"
#include "interfaces/HostServices.h"

HRESULT DispatchWindowOpener::PostCallback(IUnknown* callback) {
  if (!callback) return E_POINTER;
  InterfacePtr<IHostServices> host;
  HRESULT hr = CreateSiteObject(site_.Get(), IID_IHostServices, host.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IDispatchService> dispatch;
  hr = dispatch.QueryFrom(host.Get());
  return FAILED(hr) ? hr : dispatch->Post(callback);
}

HRESULT DispatchWindowOpener::SetSite(IUnknown* site) {
  site_ = InterfacePtr<IUnknown>(site);
  return S_OK;
}

HRESULT DispatchWindowOpener::Create(IUnknown* site, IKestrinWindowOpener** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  InterfacePtr<IUnknown> made;
  HRESULT hr = CreateAggregatable<DispatchWindowOpener>(nullptr, made.Receive());
  if (FAILED(hr)) return hr;
  static_cast<DispatchWindowOpener*>(static_cast<AggregatableObject*>(made.Get()))->SetSite(site);
  // The query takes the caller's own reference; made gives up its reference on return.
  return made->QueryInterface(IID_IKestrinWindowOpener, reinterpret_cast<void**>(out));
}
