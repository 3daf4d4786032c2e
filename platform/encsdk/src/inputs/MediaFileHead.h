#pragma once
// What a media file of the maker's format says of itself in its headers: the
// picture size and frame rate of its video stream's type header ("VIDO", the
// codec, width and height, 16 bits each, then at 18 the frame rate, 16.16),
// and the duration of its properties chunk ("PROP", milliseconds), all
// big-endian. The headers come first in such a file: only its first 64 KiB
// are looked at. Files of other formats, and headers that do not say, leave
// the figures as they were.
#include <windows.h>

#include <cstddef>
#include <string>

struct PictureSize {
  ULONG width = 0;
  ULONG height = 0;
};

struct MediaFileFacts {
  PictureSize picture;
  double frameRate = 0;
  LONGLONG milliseconds = 0;
};

// Sets each figure the headers give (a size with both sides non-zero, a
// non-zero rate and duration); true when any was found.
bool FindMediaFileFacts(const unsigned char* data, size_t length, MediaFileFacts* facts);
bool ReadMediaFileFacts(const std::string& path, MediaFileFacts* facts);
