/*
 * Stores short contents inside the object and longer ones in an allocated block, with one mode
 * byte telling which. Resize moves the bytes between the two forms, which share the same storage.
 */
#include "foundation/ByteBuffer.h"

#include <cstring>

#include "foundation/BufferAllocator.h"

PackedBufferStorage::PackedBufferStorage() {
  std::memset(&storage_, 0, sizeof storage_);
}

PackedBufferStorage::~PackedBufferStorage() {
  FreeBlock();
}

void PackedBufferStorage::FreeBlock() {
  if (!IsInline() && storage_.heap.ownsData) FreeBufferBlock(storage_.heap.data);
}

HRESULT PackedBufferStorage::Resize(ULONG length, bool keep) {
  const ULONG oldSize = Size();
  if (length > kInlineCapacity) {
    // Shrinking stays in the block. Only the current length is recorded, so growing again beyond
    // it allocates anew.
    if (!IsInline() && length <= storage_.heap.length) {
      storage_.heap.length = length;
      return S_OK;
    }
    auto* block = static_cast<BYTE*>(AllocateBufferBlock(length));
    if (!block) return E_OUTOFMEMORY;
    // Copied before the old block is freed and before the heap fields overwrite any inline bytes.
    if (keep && oldSize > 0) std::memcpy(block, Data(), oldSize < length ? oldSize : length);
    FreeBlock();
    storage_.heap.data = block;
    storage_.heap.length = length;
    storage_.heap.ownsData = 1;
    storage_.bytes[kModeByte] = kHeapMode;
    return S_OK;
  }
  if (!IsInline()) {
    if (length <= storage_.heap.length) {
      storage_.heap.length = length;
      return S_OK;
    }
    // Growing within the inline room: the bytes come back into the object.
    BYTE bytes[kInlineCapacity];
    const ULONG kept = keep ? oldSize : 0;
    // The bytes pass through a local array, because writing them inline would destroy the block
    // pointer still needed to free it.
    if (kept > 0) std::memcpy(bytes, storage_.heap.data, kept);
    FreeBlock();
    std::memset(&storage_, 0, sizeof storage_);
    if (kept > 0) std::memcpy(storage_.bytes, bytes, kept);
  }
  storage_.bytes[kModeByte] = static_cast<BYTE>(length);
  return S_OK;
}
