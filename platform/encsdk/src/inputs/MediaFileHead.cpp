#include "inputs/MediaFileHead.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kHeadBytes = 64 * 1024;
constexpr char kVideoType[] = "VIDO";
// From the type's id to its width (the id and the codec's four characters)
// and to its frame rate.
constexpr size_t kWidthOffset = 8;
constexpr size_t kRateOffset = 18;
constexpr char kProperties[] = "PROP";
// The properties chunk: id, size, version, then nine 32-bit and two 16-bit
// fields; the duration is the sixth. Only version 0 carries the fields.
constexpr ULONG kPropertiesSize = 50;
constexpr size_t kVersionOffset = 8;
constexpr size_t kDurationOffset = 30;

ULONG BigEndian(const unsigned char* at, int bytes) {
  ULONG value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
  return value;
}

// Each place `id` starts with at least `needed` bytes from it.
template <class Visit>
void ForEachMark(const unsigned char* data, size_t length, const char* id, size_t needed, Visit visit) {
  for (size_t at = 0; data && length >= needed && at <= length - needed; ++at) {
    if (std::memcmp(data + at, id, 4) == 0 && visit(data + at)) return;
  }
}

}  // namespace

bool FindMediaFileFacts(const unsigned char* data, size_t length, MediaFileFacts* facts) {
  bool found = false;
  ForEachMark(data, length, kVideoType, kWidthOffset + 4, [&](const unsigned char* type) {
    const ULONG width = BigEndian(type + kWidthOffset, 2);
    const ULONG height = BigEndian(type + kWidthOffset + 2, 2);
    if (!width || !height) return false;
    facts->picture = {width, height};
    found = true;
    const size_t left = length - static_cast<size_t>(type - data);
    const ULONG rate = left >= kRateOffset + 4 ? BigEndian(type + kRateOffset, 4) : 0;
    if (rate) facts->frameRate = rate / 65536.0;
    return true;
  });
  ForEachMark(data, length, kProperties, kDurationOffset + 4, [&](const unsigned char* chunk) {
    if (BigEndian(chunk + 4, 4) != kPropertiesSize || BigEndian(chunk + kVersionOffset, 2) != 0) return false;
    const ULONG duration = BigEndian(chunk + kDurationOffset, 4);
    if (duration) {
      facts->milliseconds = duration;
      found = true;
    }
    return true;
  });
  return found;
}

bool ReadMediaFileFacts(const std::string& path, MediaFileFacts* facts) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  std::vector<unsigned char> head(kHeadBytes);
  head.resize(std::fread(head.data(), 1, head.size(), file.get()));
  return FindMediaFileFacts(head.data(), head.size(), facts);
}
