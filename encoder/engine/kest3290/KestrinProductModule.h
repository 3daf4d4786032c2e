#pragma once
// What kest3290 states about itself: its registration table and names.
#include "startup/ComponentLibrary.h"

extern const PluginDefinitionOf<InterfaceCreator> kKestrinProductDefinition;
