#pragma once
// Bytes placed directly before an inaccessible page, so that a reader which
// goes one byte past their end faults at once instead of reading garbage.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace editor {

class GuardedBytes {
 public:
  GuardedBytes(const std::uint8_t* data, std::size_t length) : length_(length) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t pages = (length + page - 1) / page;
    size_ = (pages + 1) * page;
    base_ = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    VirtualProtect(base_ + pages * page, page, PAGE_NOACCESS, &old);
    data_ = base_ + pages * page - length;
    if (length != 0) std::memcpy(data_, data, length);
  }
  explicit GuardedBytes(const std::vector<std::uint8_t>& bytes) : GuardedBytes(bytes.data(), bytes.size()) {}
  GuardedBytes(const std::vector<std::uint8_t>& bytes, std::size_t cut) : GuardedBytes(bytes.data(), cut) {}
  ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  const std::uint8_t* data() const { return data_; }
  std::uint32_t size() const { return static_cast<std::uint32_t>(length_); }

 private:
  std::uint8_t* base_;
  std::uint8_t* data_;
  std::size_t size_;
  std::size_t length_;
};

}  // namespace editor
