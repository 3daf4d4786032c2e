#pragma once
// What the kvgen and kvdump programs do, on the library: write a media file
// from a short description, and print a file's headers, streams, packets and
// index, refusing a damaged file with a clear message.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// One stream: a packet of `payload` bytes every `interval` ms, every
// `keyEvery`-th of them a keyframe. Written "mime,interval,payload,keyEvery".
struct StreamDescription {
  std::string mimeType;
  std::uint32_t interval = 0;
  std::uint32_t payload = 0;
  std::uint32_t keyEvery = 1;
};

struct FileDescription {
  std::uint32_t duration = 0;  // ms
  std::vector<StreamDescription> streams;
};

// False with a message for a malformed description.
bool ParseStreamDescription(const std::string& text, StreamDescription& stream, std::string& error);

// Writes the file through the writer; the result of the last step.
HRESULT GenerateMediaFile(const char* path, const FileDescription& description);

// The dump of a file; E_FAIL with `error` saying what is damaged.
HRESULT DumpMediaFile(const char* path, bool listPackets, std::string& text, std::string& error);

}  // namespace editor
