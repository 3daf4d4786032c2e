/*
 * Hashes and compares narrow string keys, taking a null key as the empty string in both.
 */
#include "core/collections/StringMap.h"

#include <cstring>

#include "core/text/Dbcs.h"

std::uint32_t StringMap::HashKey(const char* key) {
  std::uint32_t hash = 0;
  for (const char* p = key; p != nullptr && *p != '\0'; p = DbcsCharNext(p)) {
    // "ab" gives 97 * 33 + 98 = 3299.
    hash = hash * 33 + static_cast<std::uint32_t>(static_cast<signed char>(*p));
  }
  return hash;
}

int StringMap::CompareKeys(const ShortString& stored, const char* key) {
  return std::strcmp(stored.c_str(), key != nullptr ? key : "");
}
