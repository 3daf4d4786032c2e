#pragma once
// Hash map from pointer-sized keys to pointers. Hashing and key comparison
// are virtual, so a derived map can key by what the pointers designate.
#include "core/collections/HashMap.h"

class PointerMap : public HashMap<PointerMap, void*, void*, void*> {
 public:
  explicit PointerMap(int blockSize = 10) : HashMap(blockSize) {}
  virtual ~PointerMap() = default;

  // Default: the key shifted right by 4 (allocations are 16-byte aligned).
  virtual std::uint32_t HashKey(void* key) const;
  // 0 when the keys are equal. Default: 0 exactly for the same value.
  virtual int CompareKeys(void* stored, void* key) const;
};

#if !defined(_WIN64)
static_assert(sizeof(PointerMap::Association) == 16, "{next, bucket, key, value}");
#endif
