#pragma once
// One registry key: root, sub-key path and access mask, set while it is
// closed, then opened, enumerated and closed.
#include <windows.h>

#include <string>

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey();

  // Each 0x80040009 while the key is open.
  HRESULT SetRoot(HKEY root);
  // A leading backslash is dropped.
  HRESULT SetPath(const std::string& path);
  HRESULT SetAccess(REGSAM access);

  // 0x80040009 without a root or a path.
  HRESULT Open();
  // 0x80040009 when no key is open, E_FAIL when closing fails.
  HRESULT CloseKey();

  // Subkeys in registry order: `subkey` is set up (closed) below this open
  // key with the same access mask. False at the end or when not open.
  void ResetEnumeration() { index_ = 0; }
  bool NextSubkey(RegistryKey& subkey);

  bool IsOpen() const { return open_; }
  HKEY Handle() const { return handle_; }
  const std::string& GetPath() const { return path_; }

 private:
  HKEY root_ = nullptr;
  HKEY handle_ = nullptr;
  std::string path_;
  REGSAM access_ = KEY_READ;
  bool open_ = false;
  DWORD index_ = 0;
};
