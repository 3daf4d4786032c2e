#pragma once
// The children of a container, taken once so that callers may change the
// container while they walk them.
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentContainer.h"

// The children in the container's order, each held; empty for null.
std::vector<InterfacePtr<IUnknown>> ChildrenOf(IComponentContainer* container);

// Takes the child out of the container; false when it was not in it.
bool RemoveChild(IComponentContainer* container, IUnknown* child);

// Calls `visit` with each child that answers the interface, in order.
template <class Interface, class Visit>
void ForEachChildAs(IComponentContainer* container, Visit visit) {
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(container)) {
    InterfacePtr<Interface> face;
    if (SUCCEEDED(face.QueryFrom(child.Get())) && face.IsSet()) visit(face.Get());
  }
}
