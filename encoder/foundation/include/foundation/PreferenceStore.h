#pragma once
// Small preference texts kept per product and version. A preference is the
// default string value of a subkey named after it; a numbered preference is
// the subkey of its name and a number from 1 on.
#include <windows.h>

#include <string>

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // Every operation fails (E_FAIL) unless a store fills it.
  virtual HRESULT Read(const char* name, std::string& text);
  virtual HRESULT Write(const char* name, const char* text);
  virtual HRESULT DeleteNumbered(const char* name);
  virtual HRESULT DeleteTree(const char* subkey);
  virtual HRESULT Enumerate(DWORD index, std::string& name);

  // The name of the numbered preference: the name and the number.
  static std::string NumberedName(const char* name, long number);
};

// The store in the registry: HKEY_CLASSES_ROOT when shared, else
// HKEY_CURRENT_USER, below "Software\<company>[\<product>][\<major>.<minor>]\Preferences".
class RegistryPreferenceStore final : public PreferenceStore {
 public:
  static constexpr size_t kMaxKeyPath = 512;

  // The company is cut at its first ','; the product "TaviShared" adds no
  // level, others lose their first "(tm)"; version 0.0 adds no level.
  static std::string MakeKeyPath(const char* company, const char* product, int major, int minor);

  // E_INVALIDARG for a missing name or a key path over kMaxKeyPath characters.
  HRESULT Init(const char* company, const char* product, int major, int minor, bool shared);

  // A preference never written reads as an empty text.
  HRESULT Read(const char* name, std::string& text) override;
  HRESULT Write(const char* name, const char* text) override;
  HRESULT DeleteNumbered(const char* name) override;
  HRESULT DeleteTree(const char* subkey) override;
  HRESULT Enumerate(DWORD index, std::string& name) override;

  HKEY Root() const { return shared_ ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER; }
  const std::string& KeyPath() const { return keyPath_; }

 private:
  std::string keyPath_;
  bool shared_ = false;
};
