#pragma once
// A stored choice of functional areas, "source:code" pairs joined by ",",
// put back into a filter grid.
#include <string>

#include "kestrin/LogWindowFaces.h"

// Unchecks every row, then checks the row of each pair; a piece without
// ":" is skipped, the code is read as atoi reads it.
void CheckListedAreas(IKestrinFuncAreaFilter* grid, const std::string& list);
