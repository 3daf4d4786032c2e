#pragma once
// A component's link to its parent container. Not held: the parent holds
// the component. Moving leaves the old parent's children before joining the
// new parent's.
#include "interfaces/ComponentContainer.h"

class ParentLink {
 public:
  IComponentContainer* Get() const { return parent_; }

  // GetParent's answer: the parent with a reference; E_FAIL without one.
  HRESULT CopyTo(IComponentContainer** out) const;
  // Unlinks, then removes `self` from the old parent's children; the old
  // parent (not held), null when there was none. Unlinked first: a
  // collection that tells a leaving child to drop its parent must find it
  // gone rather than come back here.
  IComponentContainer* Leave(IUnknown* self);
  // Appends `self` to the parent's children and links it when that
  // succeeds; the append's result.
  HRESULT Join(IUnknown* self, IComponentContainer* parent);

 private:
  IComponentContainer* parent_ = nullptr;
};
