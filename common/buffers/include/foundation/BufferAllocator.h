#pragma once
// The process-wide allocator of buffer blocks. Without one installed, blocks
// come from the ordinary heap. Install it before the first buffer is made and
// remove it only after the last one is gone: a block is given back to the
// allocator installed when it is freed.
#include <cstddef>

class BufferAllocator {
 public:
  // Null when the block cannot be had.
  virtual void* Allocate(std::size_t size) = 0;
  virtual void Free(void* block) = 0;

 protected:
  ~BufferAllocator() = default;
};

// Installs `allocator` (null: the ordinary heap) and returns the one it replaces.
BufferAllocator* InstallBufferAllocator(BufferAllocator* allocator);
// The allocator installed now, or null.
BufferAllocator* InstalledBufferAllocator();

// A block from the installed allocator, or null.
void* AllocateBufferBlock(std::size_t size);
void FreeBufferBlock(void* block);
