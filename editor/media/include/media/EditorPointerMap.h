#pragma once
// The framework's pointer-keyed map with the members the media readers use.
#include "core/collections/PointerMap.h"

namespace editor {

class PointerMap : public ::PointerMap {
 public:
  explicit PointerMap(int blockSize = 10) : ::PointerMap(blockSize) {}

  using ::PointerMap::SetAt;
  // Replaces the value of an existing key, else inserts it.
  void SetAt(void* key, void* value) { ::PointerMap::SetAt(key) = value; }
};

}  // namespace editor
