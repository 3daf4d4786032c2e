#pragma once
// A pointer made of a number, for containers that only keep pointers and
// never follow them.
#include <cstdint>

namespace testsupport {

inline void* P(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

}  // namespace testsupport
