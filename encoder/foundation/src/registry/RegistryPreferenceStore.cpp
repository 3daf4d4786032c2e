/*
 * Keeps each preference as a registry subkey whose unnamed default value holds the text. Init
 * builds the path of the key above them, and the other operations open keys below Root() for the
 * length of one call. The base class fails every operation, so a store need override only what it
 * supports. Reading treats a missing preference as empty text, while writing and deleting report
 * registry errors.
 */
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "core/Result.h"
#include "foundation/PreferenceStore.h"
#include "foundation/RegistryKey.h"

HRESULT PreferenceStore::Read(const char*, std::string&) { return E_FAIL; }
HRESULT PreferenceStore::Write(const char*, const char*) { return E_FAIL; }
HRESULT PreferenceStore::DeleteNumbered(const char*) { return E_FAIL; }
HRESULT PreferenceStore::DeleteTree(const char*) { return E_FAIL; }
HRESULT PreferenceStore::Enumerate(DWORD, std::string&) { return E_FAIL; }

// Numbered preferences put the number straight after the name: "Recent" and 3 give "Recent3".
std::string PreferenceStore::NumberedName(const char* name, long number) {
  return std::string(name ? name : "") + std::to_string(number);
}

namespace {

// Deletes the key and everything below it, depth first.
LONG DeleteKeyTree(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  LONG error = RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ | KEY_WRITE, &key);
  if (error != ERROR_SUCCESS) return error;
  char name[261];
  // Always the first subkey: each one is gone once deleted.
  while (error == ERROR_SUCCESS && RegEnumKeyA(key, 0, name, sizeof name) == ERROR_SUCCESS) {
    // A failure has to end the loop: the subkey would still be at index 0 and would be tried
    // forever.
    error = DeleteKeyTree(key, name);
  }
  RegCloseKey(key);
  // RegDeleteKeyA refuses a key that still has subkeys, so the key itself goes last, and only if
  // everything below it went.
  return error == ERROR_SUCCESS ? RegDeleteKeyA(parent, path.c_str()) : error;
}

}  // namespace

// Builds the path from the company up to its first comma, the product without its first "(tm)",
// and the version. "Name, Inc.", "Tool(tm)", 1 and 2 give "Software\Name\Tool\1.2\Preferences".
// Product "TaviShared" adds no level, nor does version 0.0, so with both the path is
// "Software\Name\Preferences".
std::string RegistryPreferenceStore::MakeKeyPath(const char* company, const char* product, int major, int minor) {
  std::string path = "Software\\";
  const std::string companyName = company ? company : "";
  // Without a comma, find returns npos and substr keeps the whole name.
  path += companyName.substr(0, companyName.find(','));
  std::string productName = product ? product : "";
  if (productName != "TaviShared") {
    const auto mark = productName.find("(tm)");
    if (mark != std::string::npos) productName.erase(mark, 4);
    path += "\\" + productName;
  }
  if (major != 0 || minor != 0) {
    char version[32];
    std::snprintf(version, sizeof version, "\\%d.%d", major, minor);
    path += version;
  }
  return path + "\\Preferences";
}

HRESULT RegistryPreferenceStore::Init(const char* company, const char* product, int major, int minor, bool shared) {
  if (!company || !product) return E_INVALIDARG;
  std::string path = MakeKeyPath(company, product, major, minor);
  // Checked before any member changes, so a refused Init leaves the earlier path in place.
  if (path.size() > kMaxKeyPath) return E_INVALIDARG;
  keyPath_ = std::move(path);
  shared_ = shared;
  return S_OK;
}

// A key or value that is missing or cannot be read gives S_OK with empty text. Only a null name
// and a failed allocation of the value buffer are reported as errors.
HRESULT RegistryPreferenceStore::Read(const char* name, std::string& text) {
  text.clear();
  if (!name) return E_INVALIDARG;
  RegistryKey key;
  key.SetRoot(Root());
  key.SetPath(keyPath_ + "\\" + name);
  if (FAILED(key.Open())) return S_OK;
  DWORD type = 0;
  DWORD size = 0;
  // The first query passes no buffer and only asks for the size; the second one fetches the bytes.
  if (RegQueryValueExA(key.Handle(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) {
    return S_OK;
  }
  std::vector<char> value;
  try {
    value.resize(size);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (RegQueryValueExA(key.Handle(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
      ERROR_SUCCESS) {
    return S_OK;
  }
  // A value stored without its terminator ends where its bytes end.
  text.assign(value.data(), size);
  // The stored size normally counts the terminator, which must not become part of the string.
  const auto end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return S_OK;
}

HRESULT RegistryPreferenceStore::Write(const char* name, const char* text) {
  if (!name || !text) return E_INVALIDARG;
  HKEY key = nullptr;
  // Creates the key with any missing levels above it, or opens it if it is already there.
  const LONG error = RegCreateKeyA(Root(), (keyPath_ + "\\" + name).c_str(), &key);
  if (error != ERROR_SUCCESS) return ResultFromWin32(static_cast<DWORD>(error));
  // The size given for a REG_SZ value has to include the terminator.
  const LONG set = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                  static_cast<DWORD>(std::char_traits<char>::length(text) + 1));
  RegCloseKey(key);
  return set == ERROR_SUCCESS ? S_OK : ResultFromWin32(static_cast<DWORD>(set));
}

HRESULT RegistryPreferenceStore::DeleteNumbered(const char* name) {
  if (!name) return E_INVALIDARG;
  RegistryKey key;
  key.SetRoot(Root());
  key.SetPath(keyPath_);
  key.SetAccess(KEY_READ | KEY_WRITE);
  const HRESULT hr = key.Open();
  if (FAILED(hr)) return hr;
  // Counts up from 1 and stops at the first deletion that fails. With numbers 1, 2 and 4 present,
  // 1 and 2 are deleted and 4 stays.
  for (long number = 1; RegDeleteKeyA(key.Handle(), NumberedName(name, number).c_str()) == ERROR_SUCCESS; ++number) {
  }
  return S_OK;
}

HRESULT RegistryPreferenceStore::DeleteTree(const char* subkey) {
  if (!subkey) return E_INVALIDARG;
  // An empty subkey name means the whole preferences key, with everything in it.
  const std::string path = *subkey ? keyPath_ + "\\" + subkey : keyPath_;
  const LONG error = DeleteKeyTree(Root(), path);
  return error == ERROR_SUCCESS ? S_OK : ResultFromWin32(static_cast<DWORD>(error));
}

// Yields the name of the subkey at `index`. No position is kept between calls, so a caller counts
// up from 0 until E_FAIL, and adding or deleting keys meanwhile can shift the indexes.
HRESULT RegistryPreferenceStore::Enumerate(DWORD index, std::string& name) {
  name.clear();
  RegistryKey key;
  key.SetRoot(Root());
  key.SetPath(keyPath_);
  if (FAILED(key.Open())) return E_FAIL;
  char found[261];
  if (RegEnumKeyA(key.Handle(), index, found, sizeof found) != ERROR_SUCCESS) return E_FAIL;
  name = found;
  return S_OK;
}
