#pragma once
// This module's binding to the object broker DLL (stem "fact", version 0 1,
// DLL type DT_Factorium), made on the first request. The broker stays loaded
// until the module exits.
#include <memory>

#include "core/com/InterfacePtr.h"
#include "core/dll/DllLoader.h"
#include "interfaces/ObjectFactory.h"

class ObjectBrokerClient {
 public:
  // The module-wide client, created on the first call and deleted at exit.
  static ObjectBrokerClient& Instance();

  ObjectBrokerClient() = default;
  ObjectBrokerClient(const ObjectBrokerClient&) = delete;
  ObjectBrokerClient& operator=(const ObjectBrokerClient&) = delete;

  // Loads the broker and takes its root object unless already held. E_FAIL
  // when the DLL cannot be loaded (a later call tries again) or hands out no root.
  HRESULT EnsureRoot();
  // The root's object factory. E_INVALIDARG for a null out or one that
  // already holds a pointer.
  HRESULT GetRootFactory(IKSOObjectFactory** out);
  // A new object of one of the broker's classes, as the interface `iid`.
  HRESULT CreateInstance(REFCLSID clsid, REFIID iid, void** out);
  // Why the broker could not be loaded; empty when it was.
  const char* GetLoadError() const;

 private:
  std::unique_ptr<DllLoader> loader_;
  // Declared after the loader: the root's code lives in the broker, so it is
  // released before the broker unloads.
  InterfacePtr<IUnknown> root_;
};
