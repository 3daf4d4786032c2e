/*
 * Hashes and compares pointer keys by address alone, not by what they address.
 */
#include "core/collections/PointerMap.h"

std::uint32_t PointerMap::HashKey(void* key) const {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key) >> 4);
}

int PointerMap::CompareKeys(void* stored, void* key) const { return stored == key ? 0 : 1; }
