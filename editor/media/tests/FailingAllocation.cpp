/*
 * Replaces the global operator new and delete with malloc and free, so that one chosen allocation
 * can fail. Constructing the guard arms a countdown shared by all threads, the new forms here
 * consult it before malloc, and destruction disarms it.
 */
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the failure; negative when none is armed.
std::atomic<long> left{-1};
std::atomic<bool> struck{false};

// With 2 allowed, left goes 2, 1, 0, -1: the third call fails and later ones pass.
bool FailsNow() {
  long now = left.load();
  while (now >= 0) {
    // A lost race reloads now, so the loop tests the fresh count.
    if (left.compare_exchange_weak(now, now - 1)) {
      if (now != 0) return false;
      struck = true;
      return true;
    }
  }
  return false;
}

void* Allocate(std::size_t size) {
  if (FailsNow()) return nullptr;
  // malloc(0) may return null, which would look like a failure.
  return std::malloc(size != 0 ? size : 1);
}

}  // namespace

FailingAllocation::FailingAllocation(long allowed) {
  // Cleared before arming, lest another thread's failure be erased.
  struck = false;
  left = allowed;
}

FailingAllocation::~FailingAllocation() { left = -1; }

bool FailingAllocation::Struck() { return struck; }

void* operator new(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
