#pragma once
// A disk that fills up, at the write call itself: while one is in scope, the
// WriteFile calls of the given module (its import of kernel32's WriteFile is
// redirected) behave as the system's do on a disk with `room` bytes left:
// the write that reaches the end writes what still fits, and every later
// one fails with ERROR_DISK_FULL.
#include <windows.h>

#include <cstdint>

namespace testsupport {

class FullDisk {
 public:
  FullDisk(HMODULE module, std::uint64_t room);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Whether the module's WriteFile was found and redirected.
  bool Redirected() const { return slot_ != nullptr; }

 private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

}  // namespace testsupport
