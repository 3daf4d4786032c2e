/*
 * Routes buffer blocks through one atomic pointer: installing swaps it, and allocating or freeing
 * loads it afresh, with malloc and free standing in while it is null.
 */
#include "foundation/BufferAllocator.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<BufferAllocator*> installed{nullptr};

}  // namespace

BufferAllocator* InstallBufferAllocator(BufferAllocator* allocator) {
  return installed.exchange(allocator);
}

BufferAllocator* InstalledBufferAllocator() {
  return installed.load();
}

void* AllocateBufferBlock(std::size_t size) {
  // One load into a local, so the test and the call use the same pointer.
  BufferAllocator* allocator = installed.load();
  return allocator ? allocator->Allocate(size) : std::malloc(size);
}

void FreeBufferBlock(void* block) {
  if (!block) return;
  BufferAllocator* allocator = installed.load();
  if (allocator) {
    allocator->Free(block);
  } else {
    std::free(block);
  }
}
