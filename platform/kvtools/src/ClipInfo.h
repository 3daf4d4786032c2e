#pragma once
// The clip information of a file: the four texts of its "CONT" chunk and the
// values this DLL keeps in its "KVCL" chunk at the end of the file.
#include <cstdint>
#include <string>
#include <vector>

namespace kvtools {

struct ClipInfo {
  std::string title, author, copyright, description, keywords;
  std::uint32_t rating = 0;
  std::uint32_t flagA = 1, flagB = 1, flagC = 1;
  std::uint32_t further = 0;

  // The "CONT" chunk of the four texts (each cut to 65535 bytes).
  std::vector<std::uint8_t> PackContent() const;
  void UnpackContent(const std::uint8_t* bytes, std::uint32_t size);
  // The "KVCL" chunk, ending in its size and id so it is found from the end.
  std::vector<std::uint8_t> PackTrailer() const;
  // Reads the trailer from the file's last bytes; false (values kept) when there is none.
  bool UnpackTrailer(const std::vector<std::uint8_t>& tail);
};

inline constexpr std::uint32_t kTrailerTailSize = 8;

}  // namespace kvtools
