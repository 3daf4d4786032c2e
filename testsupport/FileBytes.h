#pragma once
// A whole file as bytes, for tests that compare what was written.
#include <cstdint>
#include <string>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Makes the file `size` bytes long, the bytes added a hole that takes no room
// on the disk: a file larger than a test could write. False when it cannot.
bool ExtendOverAHole(const std::string& path, std::uint64_t size);

}  // namespace testsupport
