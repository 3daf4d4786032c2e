#pragma once
// Reads a whole file that comes from outside (a host configuration, an image
// of a layout) without trusting it: only a regular file is opened, so a
// device, pipe or console can neither block the reader nor feed it without
// end, and one larger than the caller's bound is refused before it is read.
#include <string>

// The file's bytes; false with the reason (the system's, or what is wrong
// with the file) when it cannot be read.
bool ReadRegularFile(const std::string& path, long long maxBytes, std::string* bytes, std::string* fault);
