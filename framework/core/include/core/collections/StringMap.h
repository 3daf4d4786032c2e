#pragma once
// Hash map from strings to strings; keys compare exactly, case included.
#include "core/collections/HashMap.h"
#include "core/text/ShortString.h"

class StringMap : public HashMap<StringMap, ShortString, const char*, ShortString> {
 public:
  explicit StringMap(int blockSize = 10) : HashMap(blockSize) {}

  // h = h * 33 + each character's first byte as a signed value; a null key
  // is the empty key.
  static std::uint32_t HashKey(const char* key);
  static int CompareKeys(const ShortString& stored, const char* key);
};

#if !defined(_WIN64)
static_assert(sizeof(StringMap::Association) == 24, "{next, bucket, key string, value string}");
#endif
