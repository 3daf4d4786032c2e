/*
 * Holds a byte buffer in inline storage until a length exceeds its capacity, then moves it to the
 * installed allocator or the heap; Resize gets and fills the new block before Free gives up the
 * old one.
 */
#include "media/EditorByteBuffer.h"

#include <cstring>
#include <new>

#include "foundation/BufferAllocator.h"

namespace editor {

HRESULT BufferStorage::Resize(ULONG length, bool keep) {
  if (length > capacity_) {
    BYTE* block = inline_;
    bool fromHeap = false;
    if (length > kInlineCapacity) {
      BufferAllocator* allocator = InstalledBufferAllocator();
      fromHeap = allocator == nullptr;
      block = static_cast<BYTE*>(fromHeap ? ::operator new(length, std::nothrow) : allocator->Allocate(length));
      // Nothing is given up before the new storage is had.
      if (!block) return E_OUTOFMEMORY;
    }
    if (keep && size_ > 0 && block != data_) std::memmove(block, data_, size_);
    if (block != data_) Free();
    data_ = block;
    capacity_ = length;
    // Remembered so that Free returns the block to its source, even if an allocator is installed
    // in the meantime.
    fromHeap_ = fromHeap;
    owned_ = block != inline_;
  }
  // Shrinking changes only the size; capacity and block stay.
  size_ = length;
  return S_OK;
}

void BufferStorage::Free() {
  if (!owned_ || data_ == inline_) return;
  BufferAllocator* allocator = InstalledBufferAllocator();
  if (allocator && !fromHeap_) {
    allocator->Free(data_);
  } else {
    ::operator delete(data_);
  }
  owned_ = false;
}

}  // namespace editor
