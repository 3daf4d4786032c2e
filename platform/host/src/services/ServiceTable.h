#pragma once
// The host's shared services: ids declared as services (one shared instance,
// made on first request) and instances registered under an id. Thread-safe.
#include <functional>
#include <map>
#include <mutex>

#include "ComSupport.h"
#include "core/util/RecursiveMutex.h"

class ServiceTable {
 public:
  // Makes the shared instance of a declared id, sited.
  using Maker = std::function<HRESULT(REFCLSID id, IUnknown** out)>;

  HRESULT Declare(REFCLSID id);
  // Forgets the declaration and releases its instance; a later declaration
  // makes a new one. S_FALSE when the id was not declared.
  HRESULT Withdraw(REFCLSID id);
  bool IsDeclared(REFCLSID id) const;
  // A null instance removes the registration.
  HRESULT RegisterInstance(REFCLSID id, IUnknown* instance);

  // A declared id: its shared instance, made with `maker` on first request.
  // Else a registered instance. Else S_FALSE with nothing handed out.
  HRESULT Find(REFCLSID id, const Maker& maker, IUnknown** out);

  // Releases every shared and registered instance (host shutdown).
  void Clear();

 private:
  struct Declared {
    InterfacePtr<IUnknown> instance;  // null until first requested
    bool making = false;
  };

  // Recursive: making an instance sites it, and its SetSite may ask this
  // table for other services (or, on the same thread, for itself).
  mutable RecursiveMutex mutex_;
  std::map<CLSID, Declared, ClassIdLess> declared_;
  std::map<CLSID, InterfacePtr<IUnknown>, ClassIdLess> registered_;
};
