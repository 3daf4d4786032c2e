#include "building/ComponentLists.h"

#include <vector>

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

// The component and every component below it, each after those below it.
void CollectDeepestFirst(IUnknown* component, std::vector<InterfacePtr<IUnknown>>& tree) {
  InterfacePtr<IComponentContainer> children;
  if (SUCCEEDED(children.QueryFrom(component))) {
    const long count = children->GetCount();
    for (long i = 0; i < count; ++i) {
      InterfacePtr<IUnknown> child;
      if (SUCCEEDED(children->GetAt(i, child.Receive())) && child.IsSet()) CollectDeepestFirst(child.Get(), tree);
    }
  }
  tree.emplace_back(component);
}

void RemoveFromParent(IUnknown* component) {
  InterfacePtr<IOstrelComponent> child;
  if (FAILED(child.QueryFrom(component))) return;
  child->SetParent(nullptr);
}

}  // namespace

void ReleaseTreeResources(IUnknown* component) {
  // Not the window's alone: a window gives back its native windows, but the
  // self-drawn controls below it would stay registered with the host (their
  // tooltips, key handlers, the presses a menu button watches), and the
  // host's registrations would keep them, their elements and the whole
  // layout alive. The whole tree is collected before any of it changes.
  std::vector<InterfacePtr<IUnknown>> tree;
  CollectDeepestFirst(component, tree);
  for (const InterfacePtr<IUnknown>& inner : tree) {
    InterfacePtr<IImageOwner> owner;
    if (SUCCEEDED(owner.QueryFrom(inner.Get()))) owner->ReleaseResources();
  }
}

void TakeDownComponent(IUnknown* component, ActorBindings* actors) {
  InterfacePtr<IUnknown> hold(component);
  if (actors != nullptr) actors->DetachTree(component);
  ReleaseTreeResources(component);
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
