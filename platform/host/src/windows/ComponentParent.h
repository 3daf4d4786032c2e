#pragma once
// The component a component is placed in: the component of its parent
// container, or none at the top. GUI thread.
#include <unknwn.h>

#include "core/com/InterfacePtr.h"

InterfacePtr<IUnknown> ParentComponentOf(IUnknown* component);
