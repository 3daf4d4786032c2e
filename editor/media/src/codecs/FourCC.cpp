/*
 * Packs up to four characters into a 32-bit code, the first in the highest byte, and unpacks them
 * into one static buffer that the next FourCCText call overwrites.
 */
#include "media/FourCC.h"

namespace editor {

std::uint32_t MakeFourCC(const char* text) {
  std::uint32_t code = 0;
  bool ended = text == nullptr;
  for (int i = 0; i < 4; ++i) {
    if (!ended && text[i] == '\0') ended = true;
    code = (code << 8) | (ended ? 0u : static_cast<unsigned char>(text[i]));
  }
  return code;
}

const char* FourCCText(std::uint32_t code) {
  static char text[5];
  for (int i = 0; i < 4; ++i) text[i] = static_cast<char>(code >> (24 - 8 * i));
  text[4] = '\0';
  return text;
}

}  // namespace editor
