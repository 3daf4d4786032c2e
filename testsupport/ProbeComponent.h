#pragma once
// A component for tests of the component base: a ComponentBase that logs its
// hooks as "<name>.<hook>(<argument>)" into a shared log, holds children
// (IComponentContainer) and answers IFocusable with the base's focus.
#include <string>
#include <vector>

#include "FakeContainer.h"
#include "core/components/ComponentBase.h"
#include "core/components/ComponentFaces.h"
#include "interfaces/Input.h"

namespace testsupport {

class ProbeComponent final : public AddFaces<FocusableFace<ComponentBase>, FakeChildList> {
 public:
  // A new component with one reference for the caller.
  static ProbeComponent* Create(std::string name, std::vector<std::string>* log) {
    ProbeComponent* component = nullptr;
    IUnknown* unknown = nullptr;
    CreateAggregatable<ProbeComponent>(nullptr, &unknown);
    component = static_cast<ProbeComponent*>(static_cast<AggregatableObject*>(unknown));
    component->name_ = std::move(name);
    component->log_ = log;
    return component;
  }
  IUnknown* AsUnknown() { return Identity(); }
  IComponentContainer* AsContainer() { return this; }

  void STDMETHODCALLTYPE OnParentChanged() override { Log("OnParentChanged", ""); }
  HRESULT STDMETHODCALLTYPE OnVisibleSet(BOOL requested) override {
    Log("OnVisibleSet", std::to_string(requested));
    return S_OK;
  }
  void STDMETHODCALLTYPE OnShownChanged(BOOL shown) override { Log("OnShownChanged", std::to_string(shown)); }
  HRESULT STDMETHODCALLTYPE OnEnabledSet(BOOL requested) override {
    Log("OnEnabledSet", std::to_string(requested));
    return S_OK;
  }
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override {
    Log("OnEffectiveEnabledChanged", std::to_string(enabled));
    ComponentBase::OnEffectiveEnabledChanged(enabled);
  }
  void STDMETHODCALLTYPE OnSized() override { Log("OnSized", ""); }
  void STDMETHODCALLTYPE OnMoved() override { Log("OnMoved", ""); }

 private:
  void Log(const char* hook, const std::string& argument) {
    if (log_) log_->push_back(name_ + "." + hook + "(" + argument + ")");
  }

  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

}  // namespace testsupport
