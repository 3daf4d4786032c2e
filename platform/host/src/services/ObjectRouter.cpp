/*
 * Turns a class id into an object by asking a chain of sources. Create tries the host objects and
 * then the shared services, and CreateNew makes fresh objects from the broker or a plug-in
 * library. CreateNew also serves as the maker behind the service table, so a declared service can
 * come from either of those too.
 */
#include "services/ObjectRouter.h"

#include "building/ClassAliases.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"
#include "interfaces/Component.h"
#include "interfaces/PropertyList.h"
#include "interfaces/TextObject.h"

namespace {

bool IsBrokerClass(REFCLSID id) {
  return IsEqualCLSID(id, IID_IKSOBuffer) || IsEqualCLSID(id, IID_IKSOPropertyList) ||
         IsEqualCLSID(id, CLSID_TextObject) || IsEqualCLSID(id, CLSID_PlainTextObject);
}

}  // namespace

void ObjectRouter::AddHostObject(REFCLSID id, Provider provider) {
  hostObjects_[id] = std::move(provider);
}

void ObjectRouter::Detach() {
  hostObjects_.clear();
  services_.Clear();
  plugins_ = nullptr;
  applicationSite_ = nullptr;
}

HRESULT ObjectRouter::Create(REFCLSID id, IUnknown* outer, IUnknown* site, IUnknown** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;

  const auto host = hostObjects_.find(id);
  // A host id ends the search here, even when its provider fails.
  if (host != hostObjects_.end()) return outer != nullptr ? CLASS_E_NOAGGREGATION : host->second(site, out);

  if (outer == nullptr) {
    // The maker gets the application site, not the requester's, because later requesters share the
    // same instance.
    const HRESULT hr = services_.Find(
        id, [this](REFCLSID shared, IUnknown** made) { return CreateNew(shared, nullptr, applicationSite_, made); },
        out);
    // S_FALSE alone means the table does not know the id. A failure such as KSO_E_WRONGSTATE must
    // end the request, or a second instance would be made.
    if (hr != S_FALSE) return hr;
  }
  return CreateNew(id, outer, site, out);
}

HRESULT ObjectRouter::CreateNew(REFCLSID id, IUnknown* outer, IUnknown* site, IUnknown** out) {
  if (IsBrokerClass(id)) {
    InterfacePtr<IKSOObjectFactory> broker;
    const HRESULT hr = ObjectBrokerClient::Instance().GetRootFactory(broker.Receive());
    return SUCCEEDED(hr) ? broker->CreateInstanceWithOuter(id, outer, out) : hr;
  }

  const CLSID* alias = FindClassAlias(id);
  const CLSID& classId = alias != nullptr ? *alias : id;
  if (PluginLibrary* library = plugins_ != nullptr ? plugins_->FindClass(classId) : nullptr) {
    InterfacePtr<IUnknown> object;
    HRESULT hr = library->CreateComponent(classId, outer, object.Receive());
    if (FAILED(hr)) return hr;
    if (!object.IsSet()) return E_FAIL;
    InterfacePtr<ISiteInit> siteInit;
    if (site != nullptr && SUCCEEDED(siteInit.QueryFrom(object.Get()))) {
      hr = siteInit->SetSite(site);
      // Returning here drops the only reference held in this method and leaves the caller's
      // pointer null.
      if (FAILED(hr)) return hr;
    }
    return object.CopyTo(out);
  }
  return E_FAIL;
}
