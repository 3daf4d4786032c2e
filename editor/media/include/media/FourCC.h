#pragma once
// Four-character codes as 32-bit numbers, first character in the most
// significant byte (0x54563130 is "TV10").
#include <cstdint>

namespace editor {

// The first four characters of `text`; a shorter text is padded with NULs
// and never read past its end.
std::uint32_t MakeFourCC(const char* text);
// The four characters, most significant byte first, NUL-terminated, in a
// static buffer the next call overwrites.
const char* FourCCText(std::uint32_t code);

}  // namespace editor
