#pragma once
// The module (DLL or program) the calling code is linked into: core is a
// static library, so each module that links it gets its own answer.
#include <windows.h>

HMODULE OwnModule();
