#pragma once
// The host's component lists and directory. A component handed to a list is
// taken down: out of its container, its resources (windows) given back, and
// released. List A does it before returning; list B on a later turn of the
// GUI thread (through the dispatch queue), so a window can close itself from
// inside one of its own messages. Discard is always deferred: menu items are
// dropped from inside their own events. The directory maps a key (a face of a
// component) to the component itself.
#include "building/ActorBindings.h"
#include "ComSupport.h"
#include "interfaces/ComponentList.h"
#include "interfaces/DispatchService.h"

// Has the component and every component below it give back their resources,
// the deepest first.
void ReleaseTreeResources(IUnknown* component);
// Takes the component down at once: the actors attached to it and to the
// components below it are detached first (when `actors` is given).
void TakeDownComponent(IUnknown* component, ActorBindings* actors);

class ComponentList final : public MultiInterfaceObject<IComponentList> {
 public:
  // `dispatch` runs the deferred take-downs and `actors` holds the attached
  // actors (neither held: the host outlives its lists' use); `deferred`
  // makes this list B.
  void Configure(IDispatchService* dispatch, bool deferred, ActorBindings* actors = nullptr) {
    dispatch_ = dispatch;
    deferred_ = deferred;
    actors_ = actors;
  }

  HRESULT STDMETHODCALLTYPE Dispose(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE Discard(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE DisposeObject(IUnknown* object) override { return Dispose(object); }

 private:
  HRESULT Defer(IUnknown* component);

  IDispatchService* dispatch_ = nullptr;
  bool deferred_ = false;
  ActorBindings* actors_ = nullptr;
};

class ComponentDirectory final : public MultiInterfaceObject<IComponentDirectory> {
 public:
  HRESULT STDMETHODCALLTYPE Lookup(IUnknown* key, IUnknown** object) override;
};
