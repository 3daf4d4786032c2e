/*
 * Hashes and compares string keys for the maps, treating a null key as an empty one.
 */
#include "media/StringMaps.h"

#include <cstring>

#include "core/text/Dbcs.h"

namespace editor {

std::uint32_t HashString(const char* key, bool foldCase) {
  std::uint32_t hash = 0;
  if (key == nullptr) return hash;
  for (const char* p = key; *p != '\0'; p = DbcsCharNext(p)) {
    char c = *p;
    if (foldCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The byte is sign-extended, so 0x80 adds 0xFFFFFF80. "ab" gives 97 * 33 + 98 = 3299.
    hash = hash * 33 + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
  }
  return hash;
}

int StringMap::CompareKeys(const CRefString& stored, const char* key) const {
  return std::strcmp(stored.c_str(), key != nullptr ? key : "");
}

void StringValueMap::SetCaseSensitive(bool caseSensitive) {
  // Ignored once entries exist, because those were stored under the old comparison rule.
  if (GetCount() == 0) caseSensitive_ = caseSensitive;
}

int StringValueMap::CompareKeys(const CRefString& stored, const char* key) const {
  if (key == nullptr) key = "";
  return caseSensitive_ ? std::strcmp(stored.c_str(), key) : _stricmp(stored.c_str(), key);
}

}  // namespace editor
