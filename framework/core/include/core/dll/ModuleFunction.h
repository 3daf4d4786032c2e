#pragma once
// An exported function of a loaded module, typed. GetProcAddress answers an
// untyped FARPROC; the conversion to another function type goes through
// void* so that GCC's -Wcast-function-type sees no direct cast between
// unrelated function types.
#include <windows.h>

// `ModuleFunction<decltype(&Entry)>(module, "Entry")`: null when the module
// exports no such name.
template <typename FunctionPointer>
FunctionPointer ModuleFunction(HMODULE module, const char* name) {
  return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
