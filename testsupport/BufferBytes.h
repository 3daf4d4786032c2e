#pragma once
// A buffer's bytes as a string, to compare with what was written into it.
#include <string>

#include "interfaces/Buffer.h"

namespace testsupport {

inline std::string BytesOf(IKSOBuffer* buffer) {
  return std::string(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetSize());
}

}  // namespace testsupport
