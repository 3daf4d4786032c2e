#pragma once
// The order in which Tab walks a hosted window's components: windowless
// ones that can take the focus, native ones that are enabled tab stops, and
// after a native container (a group box) the components inside it. GUI
// thread.
#include <windows.h>

#include <vector>

#include "core/com/InterfacePtr.h"

// Every shown component of the window in tree order, whether it can take
// the focus or not, with the insides of native containers after them.
std::vector<InterfacePtr<IUnknown>> TreeOrder(IUnknown* window);
// Whether Tab stops at the component.
bool IsInTabOrder(IUnknown* component);
std::vector<InterfacePtr<IUnknown>> TabOrder(IUnknown* window);
