#pragma once
// Hash map from 32-bit integers to pointers; the key is its own hash.
#include "core/collections/HashMap.h"

class IntMap : public HashMap<IntMap, int, int, void*> {
 public:
  explicit IntMap(int blockSize = 10) : HashMap(blockSize) {}

  static std::uint32_t HashKey(int key) { return static_cast<std::uint32_t>(key); }
  static int CompareKeys(int stored, int key) { return stored == key ? 0 : 1; }
};

#if !defined(_WIN64)
static_assert(sizeof(IntMap::Association) == 16, "{next, bucket, key, value}");
#endif
