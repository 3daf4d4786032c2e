/*
 * Searches the first bytes of a file for a type id and reads the picture size at a fixed distance
 * after it.
 */
#include "FilePictureSize.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kHeadBytes = 64 * 1024;
constexpr char kVideoType[] = "VIDO";
// From the type's id to its width: the id and the codec's four characters.
constexpr size_t kWidthOffset = 8;

ULONG BigEndian16(const unsigned char* at) { return static_cast<ULONG>(at[0] << 8 | at[1]); }

}  // namespace

bool FindPictureSize(const unsigned char* data, size_t length, PictureSize* size) {
  const size_t needed = kWidthOffset + 4;
  // The length is tested first because `length - needed` is unsigned and would wrap for short
  // data. With exactly 12 bytes, only offset 0 is tried.
  for (size_t at = 0; data && length >= needed && at <= length - needed; ++at) {
    if (std::memcmp(data + at, kVideoType, 4) != 0) continue;
    const ULONG width = BigEndian16(data + at + kWidthOffset);
    const ULONG height = BigEndian16(data + at + kWidthOffset + 2);
    // A match with a zero side is passed over and the search goes on.
    if (width && height) {
      *size = {width, height};
      return true;
    }
  }
  return false;
}

bool ReadFilePictureSize(const std::string& path, PictureSize* size) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  std::vector<unsigned char> head(kHeadBytes);
  head.resize(std::fread(head.data(), 1, head.size(), file.get()));
  return FindPictureSize(head.data(), head.size(), size);
}
