#pragma once
// What a media file of the maker's format says of itself in its headers, as
// the format's reader reads them: the picture size and frame rate of its
// first video stream whose type header ("VIDO") gives a size, the sample
// rate, sample size and channels of its first audio stream whose type header
// (".ta", version 4 or 5) gives any, and the duration of its properties
// header. Files of other formats, and files whose headers are damaged or do
// not say, leave the figures as they were.
#include <windows.h>

#include <string>

struct PictureSize {
  ULONG width = 0;
  ULONG height = 0;
};

struct AudioTrackFormat {
  LONG sampleRate = 0;
  LONG bitDepth = 0;
  LONG channels = 0;
};

struct MediaFileFacts {
  PictureSize picture;
  double frameRate = 0;
  AudioTrackFormat audio;
  LONGLONG milliseconds = 0;
};

// Sets each figure the headers give (a size with both sides non-zero, a
// non-zero rate, audio figure and duration); true when any was found.
bool ReadMediaFileFacts(const std::string& path, MediaFileFacts* facts);
