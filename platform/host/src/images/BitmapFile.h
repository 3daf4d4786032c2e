#pragma once
// BMP files from layouts are outside input: a file is read whole (a regular
// file of bounded size), its headers are checked against its size and the
// image limits, and only then does the system decode its pixels. A short,
// truncated or lying file gives a fault text instead of a crash.
#include <string>

#include "paint/Dib.h"

// The largest BMP file read: the largest image at 32 bits, and its headers.
inline constexpr long long kMaxBitmapFileBytes = 4 * (32LL * 1024 * 1024) + 64 * 1024;

// The file's bytes; false with the reason (the system's, or what is wrong
// with the file) when it cannot be read.
bool ReadBitmapFileBytes(const std::string& path, std::string* bytes, std::string* fault);

// Why the bytes cannot be used as a BMP image, or empty when they can: a
// known header whose sizes, palette, masks and pixel data lie inside the file,
// RLE runs that stay inside the image, and a size within the image limits.
std::string BitmapFault(const std::string& bytes);

// The image of checked bytes as 32-bit top-down pixels. Only 32-bit files
// keep their top bytes (transparency); other depths are solid. An invalid Dib
// with the fault when the bytes do not pass BitmapFault or cannot be decoded.
Dib DecodeBitmap(const std::string& bytes, std::string* fault);
