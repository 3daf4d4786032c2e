#pragma once
// The children of a container, taken once so that callers may change the
// container while they walk them.
#include <vector>

#include "core/InterfacePtr.h"
#include "interfaces/ComponentContainer.h"

// The children in the container's order, each held; empty for null.
std::vector<InterfacePtr<IUnknown>> ChildrenOf(IComponentContainer* container);
