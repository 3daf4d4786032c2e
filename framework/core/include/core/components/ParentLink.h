#pragma once
// A component's link to its parent container. Not held: the parent holds
// the component. Moving leaves the old parent's children before joining the
// new parent's.
#include "interfaces/ComponentContainer.h"

class ParentLink {
 public:
  // When Leave drops the link: before the old parent takes the child out (a
  // parent that tells a leaving child to drop it then finds it gone), or
  // after (the child still reaches its parent while it is taken out).
  enum class Unlink { kBeforeRemoval, kAfterRemoval };

  IComponentContainer* Get() const { return parent_; }

  // GetParent's answer: the parent with a reference; E_FAIL without one.
  HRESULT CopyTo(IComponentContainer** out) const;
  // Removes `self` from the old parent's children and drops the link; the
  // old parent (not held), null when there was none.
  IComponentContainer* Leave(IUnknown* self, Unlink when);
  // Appends `self` to the parent's children and links it when that
  // succeeds; the append's result.
  HRESULT Join(IUnknown* self, IComponentContainer* parent);

 private:
  IComponentContainer* parent_ = nullptr;
};
