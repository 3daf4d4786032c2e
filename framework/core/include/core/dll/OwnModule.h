#pragma once
// The module (DLL or program) the calling code is linked into: core is a
// static library, so each module that links it gets its own answer.
#include <windows.h>

#include <string>

HMODULE OwnModule();

// The folder of the running program, with its trailing backslash.
std::string ProgramFolder();
