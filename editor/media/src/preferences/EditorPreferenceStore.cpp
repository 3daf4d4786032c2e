/*
 * Keeps preferences in the registry under HKEY_CLASSES_ROOT, each as the default text value of a
 * subkey named after it. MakeKeyPath builds the starting path, EnterSubkey and LeaveSubkey move
 * keyPath_ down and up, and the reading, writing, enumerating and deleting methods work relative
 * to wherever it stands. Values travel as IKSOBuffer objects holding zero-terminated text.
 */
#include "media/EditorPreferenceStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/PreferenceStore.h"
#include "media/EditorByteBuffer.h"
#include "media/EditorRegistryKey.h"
#include "media/SystemUtilities.h"

namespace editor {

namespace {

constexpr DWORD kSubkeyNameSize = 261;

// Owns one open key of HKEY_CLASSES_ROOT.
class OpenedKey {
 public:
  explicit OpenedKey(const std::string& path) { error_ = RegOpenKeyA(HKEY_CLASSES_ROOT, path.c_str(), &key_); }
  ~OpenedKey() {
    // Only a successful open has given a key to close.
    if (error_ == ERROR_SUCCESS) RegCloseKey(key_);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  bool IsOpen() const { return error_ == ERROR_SUCCESS; }
  HKEY Handle() const { return key_; }

 private:
  HKEY key_ = nullptr;
  LONG error_ = ERROR_INVALID_HANDLE;
};

}  // namespace

// For company "Some Co, Inc", product "My Cutter", version 2.5 and system code 1 the result is
// "Software\Some_Co\My_Cutter\2.5\Preferences": the text from the comma on is dropped, and spaces
// turn into underscores at the end.
std::string RegistryPreferenceStore::MakeKeyPath(const char* company, const char* product, int major, int minor,
                                                 long systemCode) {
  std::string path = std::string("Software\\") + (company != nullptr ? company : "");
  // Without a comma find returns npos, which min turns into the path's size, so nothing is erased.
  path.erase(std::min(path.find(','), path.size()));
  const std::string productName = product != nullptr ? product : "";
  // The shared settings have no product or version level; the editor's own
  // always have a version, 0.0 included.
  if (productName != kSharedProduct) {
    path += "\\" + productName;
    // The first mark in the whole path goes, the company's before the product's.
    const std::size_t mark = path.find("(tm)");
    if (mark != std::string::npos) path.erase(mark, 4);
    char version[32];
    std::snprintf(version, sizeof version, "\\%d.%d", major, minor);
    path += version;
  }
  path += "\\Preferences";
  if (systemCode == 1 || systemCode == 2) std::replace(path.begin(), path.end(), ' ', '_');
  return path;
}

std::unique_ptr<RegistryPreferenceStore> RegistryPreferenceStore::Create(const char* company, const char* product,
                                                                         int major, int minor) {
  std::string path = MakeKeyPath(company, product, major, minor, SurveySystem(nullptr));
  // Null stands for a path that is too long as well as for failed allocation.
  if (path.size() > kMaxKeyPath) return nullptr;
  return std::unique_ptr<RegistryPreferenceStore>(new (std::nothrow) RegistryPreferenceStore(std::move(path)));
}

HRESULT RegistryPreferenceStore::Read(const char* name, IKSOBuffer** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (name == nullptr) return E_INVALIDARG;
  OpenedKey key(keyPath_ + "\\" + name);
  LONG size = 0;
  // The first query asks just for the size, so the buffer can be made to fit.
  if (!key.IsOpen() || RegQueryValueA(key.Handle(), nullptr, nullptr, &size) != ERROR_SUCCESS || size <= 0) {
    return KV_E_PREFERENCE_MISSING;
  }
  // One byte more than asked, so a text stored without its terminator
  // still ends inside the buffer.
  std::vector<char> text(static_cast<std::size_t>(size) + 1, '\0');
  // Offers size bytes, not size + 1, so the extra zero at the end can't be overwritten.
  LONG read = size;
  if (RegQueryValueA(key.Handle(), nullptr, text.data(), &read) != ERROR_SUCCESS) return KV_E_PREFERENCE_MISSING;
  const std::size_t length = strnlen(text.data(), static_cast<std::size_t>(size));
  // An empty text is treated like a missing preference.
  if (length == 0) return KV_E_PREFERENCE_MISSING;
  // The terminator is copied too: "abc" comes back as 4 bytes.
  return ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(text.data()), static_cast<ULONG>(length + 1), out);
}

HRESULT RegistryPreferenceStore::Write(const char* name, IKSOBuffer* value) {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  BYTE* data = nullptr;
  ULONG size = 0;
  value->Get(&data, &size);
  // The text ends at the first zero or at the buffer's size, so an unterminated buffer is not read
  // past its end. Null data is written as an empty text.
  const std::string text(reinterpret_cast<const char*>(data), data != nullptr ? strnlen(reinterpret_cast<const char*>(data), size) : 0);
  HKEY key = nullptr;
  // Opens the key if it exists and otherwise creates it with its missing parent levels.
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, (keyPath_ + "\\" + name).c_str(), &key) != ERROR_SUCCESS) {
    return KV_E_PREFERENCE_MISSING;
  }
  RegSetValueA(key, nullptr, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
  return S_OK;
}

HRESULT RegistryPreferenceStore::DeleteNumbered(const char* name) {
  OpenedKey key(keyPath_);
  if (!key.IsOpen() || name == nullptr) return S_OK;
  // Counts up from 1 and stops at the first key it can't delete, so a gap ends the run: with 1, 2
  // and 4 present, 4 stays.
  for (long number = 1;
       RegDeleteKeyA(key.Handle(), ::PreferenceStore::NumberedName(name, number).c_str()) == ERROR_SUCCESS;
       ++number) {
  }
  return S_OK;
}

HRESULT RegistryPreferenceStore::EnterSubkey(const char* name) {
  if (name == nullptr) return E_INVALIDARG;
  // The extra 1 is the backslash; the limit is the one Create applies to the starting path.
  if (keyPath_.size() + 1 + std::strlen(name) > kMaxKeyPath) return E_INVALIDARG;
  keyPath_ += '\\';
  keyPath_ += name;
  return S_OK;
}

HRESULT RegistryPreferenceStore::LeaveSubkey() {
  // Cuts off one level, so a name entered as "a\b" takes two calls to leave.
  const auto slash = keyPath_.find_last_of('\\');
  if (slash == std::string::npos) return E_FAIL;
  keyPath_.resize(slash);
  return S_OK;
}

HRESULT RegistryPreferenceStore::EnumSubkey(DWORD index, IKSOBuffer** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  OpenedKey key(keyPath_);
  if (!key.IsOpen()) return E_FAIL;
  IKSOBuffer* buffer = nullptr;
  if (FAILED(ByteBuffer::Create(kSubkeyNameSize, &buffer))) return E_OUTOFMEMORY;
  char* name = reinterpret_cast<char*>(buffer->GetBuffer());
  // Index counts from 0, and E_FAIL also marks the end of the enumeration. The buffer keeps its
  // full size, so the name's length comes from its terminator.
  if (RegEnumKeyA(key.Handle(), index, name, kSubkeyNameSize) != ERROR_SUCCESS) {
    // The caller hasn't received the buffer, so it is released here.
    buffer->Release();
    return E_FAIL;
  }
  *out = buffer;
  return S_OK;
}

HRESULT RegistryPreferenceStore::DeleteTree(const char* name) {
  CRegistryKey key;
  key.SetRoot(HKEY_CLASSES_ROOT);
  key.SetPath(keyPath_);
  key.SetAccess(KEY_READ | KEY_WRITE);
  // Best effort: a key that can't be opened still gives S_OK, as in DeleteNumbered.
  if (SUCCEEDED(key.Open())) key.DeleteKey(name);
  return S_OK;
}

}  // namespace editor
