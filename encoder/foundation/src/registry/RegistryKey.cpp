/*
 * Wraps one registry key that is configured first and opened afterwards. Root, path and access can
 * be changed only while the key is closed, and the destructor closes a key left open. NextSubkey
 * walks the children of an open key and prepares another RegistryKey for each.
 */
#include "foundation/RegistryKey.h"

#include "core/Result.h"

RegistryKey::~RegistryKey() {
  if (open_) CloseKey();
}

HRESULT RegistryKey::SetRoot(HKEY root) {
  if (open_) return KSO_E_WRONGSTATE;
  root_ = root;
  return S_OK;
}

HRESULT RegistryKey::SetPath(const std::string& path) {
  if (open_) return KSO_E_WRONGSTATE;
  // Only one leading backslash is dropped: "\Software\X" becomes "Software\X".
  path_ = !path.empty() && path[0] == '\\' ? path.substr(1) : path;
  return S_OK;
}

HRESULT RegistryKey::SetAccess(REGSAM access) {
  if (open_) return KSO_E_WRONGSTATE;
  access_ = access;
  return S_OK;
}

HRESULT RegistryKey::Open() {
  if (!root_ || path_.empty() || open_) return KSO_E_WRONGSTATE;
  const LONG error = RegOpenKeyExA(root_, path_.c_str(), 0, access_, &handle_);
  if (error != ERROR_SUCCESS) return ResultFromWin32(static_cast<DWORD>(error));
  open_ = true;
  // Each opening starts the subkey walk from the beginning.
  index_ = 0;
  return S_OK;
}

HRESULT RegistryKey::CloseKey() {
  if (!open_) return KSO_E_WRONGSTATE;
  // Cleared before the close, so the object counts as closed even if RegCloseKey reports an error.
  open_ = false;
  const LONG error = RegCloseKey(handle_);
  handle_ = nullptr;
  return error == ERROR_SUCCESS ? S_OK : E_FAIL;
}

bool RegistryKey::NextSubkey(RegistryKey& subkey) {
  if (!open_ || subkey.open_) return false;
  char name[128];
  char className[128];
  DWORD nameLength = sizeof name;
  DWORD classLength = sizeof className;
  FILETIME written;
  if (RegEnumKeyExA(handle_, index_, name, &nameLength, nullptr, className, &classLength, &written) != ERROR_SUCCESS) {
    return false;
  }
  ++index_;
  // The subkey is set up but not opened. Its root is this key's handle, so it must be opened while
  // this key is still open.
  subkey.root_ = handle_;
  subkey.path_.assign(name, nameLength);
  subkey.access_ = access_;
  return true;
}
