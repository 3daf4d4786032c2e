#pragma once
// A layout component that keeps the listeners added to it (IEventSource)
// and tells them of an event, as a control does: the base of the actor
// tests' controls and windows. Derived fakes add their own faces through Face.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeLayoutComponent.h"
#include "interfaces/Events.h"

namespace testsupport {
class FakeEventSource : public AddFaces<FakeLayoutComponent, IEventSource> {
 public:
  explicit FakeEventSource(std::string name, std::shared_ptr<Log> log = std::make_shared<Log>())
      : AddFaces(std::move(name), std::move(log)) {}

  std::vector<InterfacePtr<IUnknown>> listeners;

  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override {
    listeners.emplace_back(listener);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override {
    for (auto entry = listeners.begin(); entry != listeners.end(); ++entry) {
      if (entry->Get() != listener) continue;
      listeners.erase(entry);
      return S_OK;
    }
    return E_FAIL;
  }

  // Listeners of the event interface `Listener`, each told by `tell`; a
  // listener may detach while it is told.
  template <class Listener, class Tell>
  void Fire(Tell tell) {
    for (const auto& listener : std::vector<InterfacePtr<IUnknown>>(listeners)) {
      InterfacePtr<Listener> face;
      if (SUCCEEDED(face.QueryFrom(listener.Get()))) tell(face.Get());
    }
  }
};
}  // namespace testsupport
