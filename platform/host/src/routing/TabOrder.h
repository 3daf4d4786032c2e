#pragma once
// The order in which Tab walks a hosted window's components: windowless
// ones that can take the focus, native ones that are enabled tab stops, and
// after a native container (a group box) the components inside it; never a
// window of its own placed in its container, nor what that holds. GUI
// thread.
#include <windows.h>

#include <vector>

#include "core/com/InterfacePtr.h"

// Every shown component of the window in tree order, whether it can take
// the focus or not, with the insides of native containers after them;
// windows of their own placed in it are left out with their insides.
std::vector<InterfacePtr<IUnknown>> TreeOrder(IUnknown* window);
// Whether Tab stops at the component.
bool IsInTabOrder(IUnknown* component);
// The stops, in tree order. The parts of a windowless stop that could take
// the focus themselves (a grid's columns) are not stops of their own.
std::vector<InterfacePtr<IUnknown>> TabOrder(IUnknown* window);
// The stop of the order that is the component or holds it (a grid for its
// clicked column); null when none does.
IUnknown* StopHolding(IUnknown* component, const std::vector<InterfacePtr<IUnknown>>& order);
