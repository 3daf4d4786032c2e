#pragma once
// A whole file as bytes, for tests that compare what was written.
#include <string>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace testsupport
