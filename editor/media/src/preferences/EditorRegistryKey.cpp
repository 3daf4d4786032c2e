#include "media/EditorRegistryKey.h"

#include "core/com/Result.h"

namespace editor {

namespace {

constexpr REGSAM kTreeAccess = KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS;  // 12

// Deleting a key that was just emptied can fail while the registry still
// sees the last subkey go; one retry covers that.
LONG DeleteEmptied(HKEY parent, const char* name) {
  LONG error = RegDeleteKeyA(parent, name);
  if (error != ERROR_SUCCESS) error = RegDeleteKeyA(parent, name);
  return error;
}

LONG DeleteTree(HKEY parent, const char* name) {
  HKEY key = nullptr;
  LONG error = RegOpenKeyExA(parent, name, 0, kTreeAccess, &key);
  if (error != ERROR_SUCCESS) return error;
  char child[MAX_PATH + 1];
  // Always the first subkey: each is gone once deleted.
  while (RegEnumKeyA(key, 0, child, sizeof child) == ERROR_SUCCESS) {
    error = DeleteTree(key, child);
    if (error != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  return error == ERROR_SUCCESS ? DeleteEmptied(parent, name) : error;
}

}  // namespace

HRESULT CRegistryKey::Open() {
  if (IsOpen()) CloseKey();
  const HRESULT first = RegistryKey::Open();
  return SUCCEEDED(first) || first == KSO_E_WRONGSTATE ? first : RegistryKey::Open();
}

HRESULT CRegistryKey::DeleteKey(const char* name) {
  if (!IsOpen() || name == nullptr) return KSO_E_WRONGSTATE;
  const LONG error = DeleteTree(Handle(), name);
  return error == ERROR_SUCCESS ? S_OK : ResultFromWin32(static_cast<DWORD>(error));
}

}  // namespace editor
