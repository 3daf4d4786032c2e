/*
 * Maps DLL type codes to names, keeps a folder for each name and loads DLLs from those folders.
 * DllLoader::Open looks the folder up in the one shared DllAccessPath, so folders must be set
 * before the DLLs that need them are opened.
 */
#include "media/DllAccess.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "interfaces/Plugin.h"

namespace editor {

namespace {

constexpr const char* kTypeNames[kDllTypeCount] = {
    "DT_NotDef", "DT_Plugins", "DT_Codecs", "DT_EncSDK", "DT_Common", "DT_Update",
};

// Shared by all loaders and not owned: nothing here closes it, so it must stay open until SetTrace
// replaces it.
std::FILE* traceStream = nullptr;

}  // namespace

const char* DllTypeName(unsigned type) {
  // Only the low 16 bits choose the name: 0x10002 gives index 2, "DT_Codecs".
  const unsigned index = type & 0xFFFF;
  return index < kDllTypeCount ? kTypeNames[index] : nullptr;
}

HRESULT DllAccessPath::SetPathForType(unsigned type, const char* folder) {
  const char* name = DllTypeName(type);
  return name != nullptr ? SetPath(name, folder) : E_FAIL;
}

const char* DllAccessPath::GetPathForType(unsigned type) const {
  const char* name = DllTypeName(type);
  return name != nullptr ? GetPath(name) : nullptr;
}

HRESULT DllAccessPath::ClearEnvironment() {
  if (environment_.empty()) return S_OK;
  const HRESULT hr = _putenv(environment_.c_str()) == 0 ? S_OK : E_FAIL;
  // Forgotten even when _putenv fails, so a second call returns S_OK without trying again.
  environment_.clear();
  return hr;
}

DllAccessPath& GetDllAccessPath() {
  static DllAccessPath paths;
  return paths;
}

DWORD DllLoader::Open(const char* name, unsigned type) {
  // A null name must leave here, because appending it to a std::string below is undefined.
  if (name == nullptr) {
    _assert("dllName", "dllacces", __LINE__);
    return ::DllLoader::Open(name, DT_NotDef);
  }
  std::string path;
  if ((type & 0xFFFF) != 0) {
    if (const char* folder = GetDllAccessPath().GetPathForType(type)) path = folder;
  }
  // No separator is added, so the stored folder has to end with its own.
  path += name;
  // The folder is already in the path, so the base class is given no type.
  const DWORD error = ::DllLoader::Open(path.c_str(), DT_NotDef);
  if (error == kNoError && traceStream != nullptr) {
    std::fprintf(traceStream, "    Entry Point %s %p\n", name, reinterpret_cast<void*>(GetSymbol(kKSOCreateInstance)));
  }
  return error;
}

void DllLoader::SetTrace(std::FILE* stream) { traceStream = stream; }

}  // namespace editor
