#pragma once
// What a media file of the maker's format says of itself in its headers, as
// the format's reader reads them: the picture size and frame rate of its
// first video stream whose type header ("VIDO") gives a size, and the
// duration of its properties header. Files of other formats, and files
// whose headers are damaged or do not say, leave the figures as they were.
#include <windows.h>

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
bool ReadMediaFileFacts(const std::string& path, MediaFileFacts* facts);
