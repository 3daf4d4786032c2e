#pragma once
// The picture size a media file of the maker's format gives in its video
// stream's type header ("VIDO", the codec, then width and height, 16 bits
// each, big-endian). The headers come first in such a file: only its first
// 64 KiB are looked at. Files of other formats, and headers that give no
// size, give nothing.
#include <windows.h>

#include <cstddef>
#include <string>

struct PictureSize {
  ULONG width = 0;
  ULONG height = 0;
};

// Both sides non-zero, or false.
bool FindPictureSize(const unsigned char* data, size_t length, PictureSize* size);
bool ReadFilePictureSize(const std::string& path, PictureSize* size);
