#pragma once
// A stand-alone list of components (radio groups keep their members in one;
// the host hands it out under CLSID_ChildContainer): an aggregatable object
// that answers IUnknown and IComponentContainer.
#include "core/com/AggregatableObject.h"
#include "core/containers/ChildCollection.h"

class ChildContainer final : public AggregatableObject {
 public:
  ChildContainer() : children_(this) {}

  // A new, empty container answering IComponentContainer, for the caller.
  static HRESULT Create(IComponentContainer** out);

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override { children_.RemoveAll(); }

 private:
  ChildCollection children_;
};
