/*
 * Serves both creation slots through Create, which records the class id, looks among the provided
 * objects and otherwise asks the object broker's root factory. Provide has to run before the code
 * under test asks, or the request goes to the broker.
 */
#include "FakeSite.h"

#include <algorithm>

#include "core/dll/ObjectBrokerClient.h"

namespace testsupport {

void FakeSite::Provide(REFCLSID clsid, IUnknown* object) {
  provided_.push_back({clsid, InterfacePtr<IUnknown>(object)});
}

int FakeSite::Requests(REFCLSID clsid) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const GUID& id) { return IsEqualGUID(id, clsid); }));
}

HRESULT FakeSite::CreateInstance(REFCLSID clsid, IUnknown** out) {
  return Create(clsid, nullptr, out);
}

HRESULT FakeSite::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  // Counted before the outcome is known, so refused calls count too.
  ++aggregatingCalls_;
  return Create(clsid, outer, out);
}

HRESULT FakeSite::Declare(REFCLSID id) {
  declared.push_back(id);
  return S_OK;
}

HRESULT FakeSite::Withdraw(REFCLSID id) {
  withdrawn.push_back(id);
  return S_OK;
}

HRESULT FakeSite::Create(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Requests that fail later are recorded as well; one with a null `out` is not.
  requests_.push_back(clsid);
  // The latest provision of a class id wins.
  for (auto it = provided_.rbegin(); it != provided_.rend(); ++it) {
    if (!IsEqualGUID(it->clsid, clsid)) continue;
    // A provided object already exists, so it can no longer be built into an outer one.
    if (outer) return CLASS_E_NOAGGREGATION;
    it->object.AddRefTo(out);
    return S_OK;
  }
  InterfacePtr<IKSOObjectFactory> broker;
  const HRESULT hr = ObjectBrokerClient::Instance().GetRootFactory(broker.Receive());
  if (FAILED(hr)) return hr;
  return broker->CreateInstanceWithOuter(clsid, outer, out);
}

}  // namespace testsupport
