#pragma once
// Hash map from class ids to pointers, hashed by the id's first 32 bits.
#include <windows.h>

#include <cstring>

#include "core/collections/HashMap.h"

class GuidMap : public HashMap<GuidMap, GUID, REFGUID, void*> {
 public:
  explicit GuidMap(int blockSize = 10) : HashMap(blockSize) {}

  static std::uint32_t HashKey(REFGUID key) { return key.Data1; }
  static int CompareKeys(REFGUID stored, REFGUID key) { return std::memcmp(&stored, &key, sizeof(GUID)); }
};

#if !defined(_WIN64)
static_assert(sizeof(GuidMap::Association) == 28, "{next, bucket, 16-byte key, value}");
#endif
