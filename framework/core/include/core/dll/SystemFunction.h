#pragma once
// A function of a system DLL that is loaded on its first use. Under Wine every
// DLL a process imports is loaded and initialised at start-up, and some of
// them (shell32, comdlg32 with the print spooler behind it) cost more than
// the rest of the start-up together, although they serve only what a user
// does later: dropping files, opening a file dialog or a link.
#include <windows.h>

// The entry `name` of `library`, or null when either is missing. The library
// stays loaded for the life of the process.
FARPROC FindSystemFunction(const char* library, const char* name);

// Typed: `static const auto f = SystemFunction<decltype(&DragFinish)>(...)`.
template <typename FunctionPointer>
FunctionPointer SystemFunction(const char* library, const char* name) {
  return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(FindSystemFunction(library, name)));
}
