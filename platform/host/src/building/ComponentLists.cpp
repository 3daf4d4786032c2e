#include "building/ComponentLists.h"

#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/VisualComponentFaces.h"

namespace {

// Runs one deferred take-down on the GUI thread.
class TakeDown final : public MultiInterfaceObject<IDispatchCallback> {
 public:
  void SetComponent(IUnknown* component, ActorBindings* actors) {
    component_ = InterfacePtr<IUnknown>(component);
    actors_ = actors;
  }
  void STDMETHODCALLTYPE Shutdown() override { component_.Release(); }
  HRESULT STDMETHODCALLTYPE Run() override {
    InterfacePtr<IUnknown> component = std::move(component_);
    if (component.IsSet()) TakeDownComponent(component.Get(), actors_);
    return S_OK;
  }

 private:
  InterfacePtr<IUnknown> component_;
  ActorBindings* actors_ = nullptr;
};

void RemoveFromParent(IUnknown* component) {
  InterfacePtr<IOstrelComponent> child;
  if (FAILED(child.QueryFrom(component))) return;
  child->SetParent(nullptr);
}

}  // namespace

void TakeDownComponent(IUnknown* component, ActorBindings* actors) {
  InterfacePtr<IUnknown> hold(component);
  if (actors != nullptr) actors->DetachTree(component);
  InterfacePtr<IImageOwner> owner;
  if (SUCCEEDED(owner.QueryFrom(component))) owner->ReleaseResources();
  RemoveFromParent(component);
}

HRESULT ComponentList::Dispose(IUnknown* component) {
  if (component == nullptr) return E_INVALIDARG;
  if (deferred_) return Defer(component);
  TakeDownComponent(component, actors_);
  return S_OK;
}

HRESULT ComponentList::Discard(IUnknown* component) {
  if (component == nullptr) return E_INVALIDARG;
  return Defer(component);
}

HRESULT ComponentList::Defer(IUnknown* component) {
  if (dispatch_ == nullptr) return E_FAIL;
  InterfacePtr<TakeDown> takeDown;
  HRESULT hr = MakeObject(takeDown);
  if (FAILED(hr)) return hr;
  takeDown->SetComponent(component, actors_);
  return dispatch_->Post(static_cast<IDispatchCallback*>(takeDown.Get()));
}

HRESULT ComponentDirectory::Lookup(IUnknown* key, IUnknown** object) {
  if (key == nullptr || object == nullptr) return E_INVALIDARG;
  return key->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(object));
}
