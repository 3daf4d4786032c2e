/*
 * Answers creation requests from the services a test offered, then from the object broker for
 * buffers and property lists, and fails for other ids.
 */
#include "FakeHost.h"

#include <cstring>

#include "BrokerFactory.h"
#include "interfaces/Buffer.h"
#include "interfaces/PropertyList.h"

// The map only needs a consistent order, so comparing raw bytes will do.
bool FakeHost::IdLess::operator()(const GUID& a, const GUID& b) const {
  return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

void FakeHost::Offer(REFCLSID id, IUnknown* service) {
  services_[id] = InterfacePtr<IUnknown>(service);
}

HRESULT FakeHost::CreateInstance(REFCLSID id, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Recorded before the lookup, so requests that fail are listed too.
  requested.push_back(id);
  // Offered services win, so a test can replace even the broker's buffer.
  if (const auto service = services_.find(id); service != services_.end()) {
    service->second.AddRefTo(out);
    return S_OK;
  }
  if (IsEqualGUID(id, IID_IKSOBuffer) || IsEqualGUID(id, IID_IKSOPropertyList)) {
    IKSOObjectFactory* broker = BrokerFactory();
    return broker ? broker->CreateInstance(id, out) : E_FAIL;
  }
  return E_FAIL;
}

HRESULT FakeHost::CreateInstanceWithOuter(REFCLSID id, IUnknown* outer, IUnknown** out) {
  return outer ? E_NOTIMPL : CreateInstance(id, out);
}

HRESULT FakeHost::Declare(REFCLSID id) {
  declared.push_back(id);
  return S_OK;
}

HRESULT FakeHost::Withdraw(REFCLSID id) {
  withdrawn.push_back(id);
  return S_OK;
}
