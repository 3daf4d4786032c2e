#pragma once
// The editor program's own resources (dialogs, menus, bitmaps, strings) by
// the ids the GUI library takes for them.
#include "qvgui/QVGui.h"

constexpr UINT ProgramResource(UINT id) { return QVResourceId(kQVProgramModule, id); }
