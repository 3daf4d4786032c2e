#pragma once
// Native containers give their children's windows back before their own:
// a child window dies with its parent window, behind its component's back.
#include "interfaces/ComponentContainer.h"

void ReleaseChildResources(IComponentContainer* children);
