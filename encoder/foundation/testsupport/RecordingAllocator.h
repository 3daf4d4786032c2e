#pragma once
// A buffer allocator for tests that counts the blocks handed out and given
// back while it is installed, and can refuse the next request.
#include <cstddef>
#include <cstdlib>

#include "foundation/BufferAllocator.h"

class RecordingAllocator final : public BufferAllocator {
 public:
  RecordingAllocator() { previous_ = InstallBufferAllocator(this); }
  ~RecordingAllocator() { InstallBufferAllocator(previous_); }
  RecordingAllocator(const RecordingAllocator&) = delete;
  RecordingAllocator& operator=(const RecordingAllocator&) = delete;

  void* Allocate(std::size_t size) override {
    ++allocated;
    return failNext ? nullptr : std::malloc(size);
  }
  void Free(void* block) override {
    ++freed;
    std::free(block);
  }

  int allocated = 0;
  int freed = 0;
  bool failNext = false;

 private:
  BufferAllocator* previous_;
};
