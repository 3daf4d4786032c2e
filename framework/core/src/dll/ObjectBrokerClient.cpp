/*
 * Creates objects through a root factory that comes from a DLL loaded on first use. EnsureRoot
 * loads the DLL, calls its exported function and keeps the result, so later calls skip both steps.
 * A failed attempt leaves root_ unset and the next call tries again.
 */
#include "core/dll/ObjectBrokerClient.h"

#include <new>

#include "core/dll/DllAccessPath.h"
#include "interfaces/Broker.h"

ObjectBrokerClient& ObjectBrokerClient::Instance() {
  static ObjectBrokerClient client;
  return client;
}

HRESULT ObjectBrokerClient::EnsureRoot() {
  if (root_.IsSet()) return S_OK;
  if (!loader_) {
    loader_.reset(new (std::nothrow) DllLoader());
    if (!loader_) return E_OUTOFMEMORY;
  }
  // A file name is present only while a DLL is open. If the load worked but the symbol or root
  // failed, a retry must skip Open, which refuses a second load.
  if (*loader_->GetFileName() == '\0') {
    char name[260];
    std::size_t length = sizeof name;
    DllLoader::CreateName("fact", name, length, 0, 1);
    if (loader_->Open(name, DT_Factorium) != DllLoader::kNoError) return E_FAIL;
  }
  auto getRoot = reinterpret_cast<QMGetRootObjectFactoryFn>(loader_->GetSymbol(kQMGetRootObjectFactory));
  if (!getRoot) return E_FAIL;
  root_ = InterfacePtr<IUnknown>::Adopt(getRoot());
  return root_.IsSet() ? S_OK : E_FAIL;
}

HRESULT ObjectBrokerClient::GetRootFactory(IKSOObjectFactory** out) {
  // The caller's pointer must be null on entry.
  if (!out || *out) return E_INVALIDARG;
  const HRESULT hr = EnsureRoot();
  if (FAILED(hr)) return hr;
  return root_->QueryInterface(IID_IKSOObjectFactory, reinterpret_cast<void**>(out));
}

HRESULT ObjectBrokerClient::CreateInstance(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IKSOObjectFactory> factory;
  HRESULT hr = GetRootFactory(factory.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> object;
  hr = factory->CreateInstance(clsid, object.Receive());
  if (FAILED(hr)) return hr;
  return object->QueryInterface(iid, out);
}

const char* ObjectBrokerClient::GetLoadError() const {
  return loader_ ? loader_->GetErrorText() : "";
}
