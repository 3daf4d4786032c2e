/*
 * Keeps one process-wide table of folders by type name. SetAccessPaths fills it from a block of
 * "name=folder" strings that ends with an empty string, and PassToDll rebuilds such a block to
 * hand the table to another DLL. Lookups by number go through kTypeNames, so the order of that
 * array is part of the interface.
 */
#include "core/dll/DllAccessPath.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "core/text/Dbcs.h"

namespace {

constexpr const char* kTypeNames[] = {
    "DT_NotDef", "DT_Plugins", "DT_Codecs", "DT_EncSDK",
    "DT_Common", "DT_Update_OB", "DT_Factorium", "DT_VYNPlugins",
};

// The folder's last character, not a trail byte that happens to be '\'.
bool EndsWithBackslash(const char* folder) {
  const char* last = DbcsCharPrev(folder, folder + std::strlen(folder));
  return *last == '\\' && DbcsCharNext(last) == last + 1;
}

}  // namespace

HRESULT DllAccessPath::SetAccessPaths(const char* block) {
  if (block == nullptr) return S_OK;
  for (const char* entry = block; *entry != '\0'; entry += std::strlen(entry) + 1) {
    const char* equals = DbcsStrChr(entry, '=');
    if (equals == nullptr) continue;
    // Splits at the first '=', so a later one stays in the folder.
    SetPath(ShortString(entry, static_cast<int>(equals - entry)).c_str(), equals + 1);
  }
  return S_OK;
}

HRESULT DllAccessPath::SetPath(const char* name, const char* folder) {
  // An empty folder is ignored and leaves an earlier entry in place; it does not delete it.
  if (name == nullptr || folder == nullptr || *folder == '\0') return S_OK;
  ShortString& stored = paths_.SetAt(name);
  stored = folder;
  if (!EndsWithBackslash(folder)) stored += '\\';
  return S_OK;
}

const char* DllAccessPath::GetPathForType(unsigned type) const {
  // Only the low 16 bits select the name: 0x10002 gives index 2, DT_Codecs.
  const unsigned index = type & 0xFFFF;
  return index < std::size(kTypeNames) ? GetPath(kTypeNames[index]) : nullptr;
}

const char* DllAccessPath::GetPath(const char* name) const {
  const ShortString* folder = paths_.Find(name);
  return folder != nullptr ? folder->c_str() : nullptr;
}

HRESULT DllAccessPath::PassToDll(SetDLLAccessPathProc entry) const {
  if (entry == nullptr) return E_POINTER;
  if (paths_.GetCount() == 0) return S_OK;

  ShortString name;
  ShortString folder;
  // The 1 is for the closing null. "DT_Common" with "C:\a\" adds 9 + 5 + 2, for '=' and the
  // string's own null, which makes 17.
  size_t size = 1;
  for (MapPosition position = kMapStartPosition; paths_.GetNextAssoc(position, name, folder);) {
    size += name.GetLength() + folder.GetLength() + 2;
  }
  std::unique_ptr<char[]> block(new (std::nothrow) char[size]);
  if (!block) return E_FAIL;

  char* out = block.get();
  for (MapPosition position = kMapStartPosition; paths_.GetNextAssoc(position, name, folder);) {
    std::memcpy(out, name.c_str(), name.GetLength());
    out += name.GetLength();
    *out++ = '=';
    std::memcpy(out, folder.c_str(), folder.GetLength() + 1);
    out += folder.GetLength() + 1;
  }
  *out = '\0';
  // The block is freed on return, so the receiver must copy what it keeps.
  entry(block.get());
  return S_OK;
}

DllAccessPath& GetDllAccessPath() {
  static DllAccessPath table;
  return table;
}
