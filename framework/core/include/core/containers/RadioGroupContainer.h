#pragma once
// The container part of a component that owns a radio group (a group box, a
// window): the radio buttons among the children it adds join the group, and
// leave it when they leave the container.
#include "core/containers/ContainerBase.h"
#include "core/containers/RadioGroup.h"

class RadioGroupContainer final : public ContainerBase {
 public:
  // `group` belongs to the same owner and outlives this part's use of it.
  RadioGroupContainer(IUnknown* owner, RadioGroup& group) : ContainerBase(owner), group_(group) {}

 protected:
  void ChildAdded(IUnknown* child) override { group_.OfferChild(child); }
  void ChildRemoved(IUnknown* child) override { group_.RemoveMember(child); }

 private:
  RadioGroup& group_;
};
