#pragma once
// A button for actor tests: a component answering IOstrelComponentEx that
// keeps its listeners and clicks them (IActivateListener), recording the
// enabled state the actor sets.
#include <memory>
#include <string>
#include <vector>

#include "FakeLayoutComponent.h"
#include "interfaces/Events.h"

class FakeButton final : public testsupport::FakeLayoutComponent, public IEventSource {
 public:
  FakeButton() : FakeLayoutComponent("button", std::make_shared<Log>()) {}

  BOOL enabled = TRUE;
  std::vector<InterfacePtr<IUnknown>> listeners;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return FakeLayoutComponent::QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return FakeLayoutComponent::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return FakeLayoutComponent::Release(); }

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
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL value) override {
    enabled = value;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return enabled; }

  // Tells every listener of a click.
  void Click() {
    for (const auto& listener : std::vector<InterfacePtr<IUnknown>>(listeners)) {
      InterfacePtr<IActivateListener> face;
      if (SUCCEEDED(face.QueryFrom(listener.Get()))) face->Activated(AsUnknown());
    }
  }

 protected:
  void* Face(REFIID iid) override {
    if (IsEqualIID(iid, IID_IOstrelComponentEx)) return static_cast<IOstrelComponent*>(this);
    if (IsEqualIID(iid, IID_IEventSource)) return static_cast<IEventSource*>(this);
    return FakeLayoutComponent::Face(iid);
  }
};
