#pragma once
// What a player shows: the file an address names, its range and its video
// size, read once when the address is opened. Nothing of the file is kept
// open: an in-place save must be able to replace it at any time.
#include <windows.h>

#include <cstdint>
#include <string>

namespace playback {

struct Presentation {
  std::string path;
  // The file's name as the user knows it: its long form, though the path
  // may name it by its short one.
  std::wstring name;
  // Absolute times in the file, milliseconds; `end` is the range's end or
  // the file's duration.
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::uint32_t duration = 0;
  bool hasVideo = false;
  SIZE videoSize = {0, 0};

  std::uint32_t Length() const { return end - start; }
};

// Splits "path[?start=S][&end=E]" (seconds, "file://" allowed before the
// path) into the path and the range in milliseconds; false for a query it
// does not know or a time that is not a number of seconds.
bool ParseAddress(const std::string& url, std::string& path, double& startSeconds, double& endSeconds);

// Parses the address and reads the file. E_INVALIDARG for a bad address or a
// range that starts at or after its end or the file's; the reader's failure
// (0x80040008 when the file is not there or unreadable) otherwise.
HRESULT OpenPresentation(const char* url, Presentation& presentation);

}  // namespace playback
