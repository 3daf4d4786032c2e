#pragma once
// The editor's registry preference store: one key under HKEY_CLASSES_ROOT,
// "Software\<company>\<product>\<major>.<minor>\Preferences" (the shared
// product "TaviShared" without product and version levels), whose settings
// are the default texts of subkeys named after them. The company is cut at
// its first ',' and, below a product, the first "(tm)" of the path goes (the
// company's when it has one); on the oldest systems (survey codes 1 and 2)
// spaces become '_'.
// A key path never passes 511 characters.
#include <windows.h>

#include <memory>
#include <string>

#include "interfaces/Buffer.h"

namespace editor {

// A setting that is missing, empty or unreadable.
inline constexpr HRESULT KV_E_PREFERENCE_MISSING = static_cast<HRESULT>(0xFFFFFFFFL);

class RegistryPreferenceStore {
 public:
  static constexpr std::size_t kMaxKeyPath = 511;
  static constexpr char kSharedProduct[] = "TaviShared";

  // Null when allocation fails or the key path would be too long.
  static std::unique_ptr<RegistryPreferenceStore> Create(const char* company, const char* product, int major,
                                                         int minor);
  static std::string MakeKeyPath(const char* company, const char* product, int major, int minor, long systemCode);

  virtual ~RegistryPreferenceStore() = default;

  // The setting's text with its terminator (added when the registry kept
  // none), one reference for the caller; KV_E_PREFERENCE_MISSING (and a null
  // buffer) when it is missing or empty. E_INVALIDARG for a null name.
  virtual HRESULT Read(const char* name, IKSOBuffer** out);
  // Stores the buffer's text; E_INVALIDARG for a null name or buffer,
  // KV_E_PREFERENCE_MISSING when the subkey cannot be created.
  virtual HRESULT Write(const char* name, IKSOBuffer* value);
  // Deletes name1, name2, ... up to the first that is missing; S_OK.
  virtual HRESULT DeleteNumbered(const char* name);
  // Moves the key one level down; E_INVALIDARG when the path would pass 511.
  virtual HRESULT EnterSubkey(const char* name);
  // Moves one level up; E_FAIL (path kept) when there is no level to leave.
  virtual HRESULT LeaveSubkey();
  // The name of subkey `index` in a 261-byte buffer; E_FAIL past the last.
  virtual HRESULT EnumSubkey(DWORD index, IKSOBuffer** out);
  // Deletes subkey `name` with everything below it; S_OK.
  virtual HRESULT DeleteTree(const char* name);

  const std::string& KeyPath() const { return keyPath_; }

 protected:
  explicit RegistryPreferenceStore(std::string keyPath) : keyPath_(std::move(keyPath)) {}

 private:
  std::string keyPath_;
};

inline std::unique_ptr<RegistryPreferenceStore> CreatePreferenceStore(const char* company, const char* product,
                                                                      int major, int minor) {
  return RegistryPreferenceStore::Create(company, product, major, minor);
}
inline std::unique_ptr<RegistryPreferenceStore> CreateSharedPreferenceStore(const char* company) {
  return RegistryPreferenceStore::Create(company, RegistryPreferenceStore::kSharedProduct, 0, 0);
}

}  // namespace editor
