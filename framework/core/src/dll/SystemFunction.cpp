/*
 * Finds an export, loading the library if necessary; a library loaded here stays loaded.
 */
#include "core/dll/SystemFunction.h"

FARPROC FindSystemFunction(const char* library, const char* name) {
  HMODULE module = GetModuleHandleA(library);
  if (!module) module = LoadLibraryA(library);
  return module ? GetProcAddress(module, name) : nullptr;
}
