#pragma once
// The shared manager registry as the actors of a hosted layout find it,
// reduced to one manager under one name.
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "kestrin/ManagerRegistry.h"

class OneManagerRegistry final : public MultiInterfaceObject<IManagerRegistry> {
 public:
  OneManagerRegistry(const char* name, IUnknown* manager) : name_(name), manager_(manager) {}
  HRESULT STDMETHODCALLTYPE FindManager(const char* name, IUnknown** out) override {
    if (!out || !name || name_ != name) return E_FAIL;
    return manager_.CopyTo(out);
  }

 private:
  std::string name_;
  InterfacePtr<IUnknown> manager_;
};
