/*
 * Finds the module that contains this code, and the folder of the running executable with its
 * trailing separator.
 */
#include "core/dll/OwnModule.h"

HMODULE OwnModule() {
  HMODULE module = nullptr;
  // No reference is added, so callers must not free the handle.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&OwnModule), &module);
  return module;
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}
