// The broker's entry points. The broker holds one reference on its root from
// set-up to shut-down (or to its unloading); every caller of
// QMGetRootObjectFactory gets a reference of its own.
#include <mutex>
#include <type_traits>

#include "BrokerRoot.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Broker.h"

namespace {

std::mutex rootLock;
InterfacePtr<IUnknown> root;  // released when the DLL unloads

HRESULT SetUpLocked() {
  if (root.IsSet()) return S_OK;
  return CreateAggregatable<BrokerRoot>(nullptr, root.Receive());
}

}  // namespace

extern "C" {

HRESULT __cdecl QMSetupObjectBroker() {
  std::lock_guard<std::mutex> hold(rootLock);
  return SetUpLocked();
}

IUnknown* __cdecl QMGetRootObjectFactory() {
  std::lock_guard<std::mutex> hold(rootLock);
  if (FAILED(SetUpLocked())) return nullptr;
  IUnknown* handedOut = nullptr;
  root.AddRefTo(&handedOut);
  return handedOut;
}

HRESULT __cdecl QMShutdownObjectBroker() {
  std::lock_guard<std::mutex> hold(rootLock);
  root.Release();
  return S_OK;
}

}  // extern "C"

// The exports must keep the signatures callers look them up by.
static_assert(std::is_same_v<decltype(&QMSetupObjectBroker), QMSetupObjectBrokerFn>);
static_assert(std::is_same_v<decltype(&QMGetRootObjectFactory), QMGetRootObjectFactoryFn>);
static_assert(std::is_same_v<decltype(&QMShutdownObjectBroker), QMShutdownObjectBrokerFn>);
