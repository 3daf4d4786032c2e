/*
 * Keeps one process-wide set of DLL folders, stored under a text name per type, and opens DLLs by
 * putting the folder of their type in front of the name. The two are joined without a separator,
 * so the stored folder has to end in one.
 */
#include "media/DllAccess.h"

#include <cassert>
#include <string>

namespace editor {

namespace {

constexpr const char* kTypeNames[kDllTypeCount] = {
    "DT_NotDef", "DT_Plugins", "DT_Codecs", "DT_EncSDK", "DT_Common", "DT_Update",
};

}  // namespace

const char* DllTypeName(unsigned type) {
  // Only the low 16 bits choose the type; 0x30002 and 2 both give "DT_Codecs".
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

DllAccessPath& GetDllAccessPath() {
  static DllAccessPath paths;
  return paths;
}

DWORD DllLoader::Open(const char* name, unsigned type) {
  if (name == nullptr) {
    _assert("dllName", "dllacces", __LINE__);
    return ::DllLoader::Open(name, DT_NotDef);
  }
  std::string path;
  if ((type & 0xFFFF) != 0) {
    if (const char* folder = GetDllAccessPath().GetPathForType(type)) path = folder;
  }
  path += name;
  return ::DllLoader::Open(path.c_str(), DT_NotDef);
}

}  // namespace editor
