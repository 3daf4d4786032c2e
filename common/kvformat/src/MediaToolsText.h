#pragma once
// What the tools' description parsers and dumps of both file formats share.
#include <cstdint>
#include <string>

#include "media/MediaTools.h"

namespace editor {

class CTAFileReader;

namespace tools {

// A decimal number of at most 9 digits, nothing else.
bool ParseNumber(const std::string& text, std::uint32_t& value);
std::string Hex(std::uint32_t value);
// The lines of a header: its chunk's own dump, or the fields its class knows.
std::string DescribeHeader(const std::uint8_t* bytes, std::uint32_t size);
// What a write gives when its file failed with errno `error`: the system's
// access denied for a file refused (read-only), its disk full for a disk
// without room, else `other`.
HRESULT WriteFailure(int error, HRESULT other);

}  // namespace tools

// The dump of an opened old-audio file and its companion.
HRESULT DumpOldAudioFile(const char* path, const char* shownName, CTAFileReader& reader, bool listPackets,
                         std::string& text, std::string& error);

}  // namespace editor
