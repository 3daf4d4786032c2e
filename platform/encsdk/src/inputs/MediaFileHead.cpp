#include "inputs/MediaFileHead.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "media/ByteFields.h"
#include "media/FileReader.h"
#include "media/MediaProperties.h"

namespace {

// A video type header: its size, "VIDO", the codec's code, then width and
// height (16 bits each) at 12, and at 22 the frame rate (16.16).
constexpr std::size_t kVideoIdOffset = 4;
constexpr std::size_t kWidthOffset = 12;
constexpr std::size_t kRateOffset = 22;

// The picture and rate of one stream's type header; false when it gives no size.
bool ReadVideoType(const std::vector<std::uint8_t>& type, MediaFileFacts* facts) {
  if (type.size() < kWidthOffset + 4 || editor::ReadU32At(type.data() + kVideoIdOffset) != editor::FourCC("VIDO")) {
    return false;
  }
  const ULONG width = editor::ReadU16At(type.data() + kWidthOffset);
  const ULONG height = editor::ReadU16At(type.data() + kWidthOffset + 2);
  if (width == 0 || height == 0) return false;
  facts->picture = {width, height};
  const std::uint32_t rate = type.size() >= kRateOffset + 4 ? editor::ReadU32At(type.data() + kRateOffset) : 0;
  if (rate != 0) facts->frameRate = rate / 65536.0;
  return true;
}

}  // namespace

bool ReadMediaFileFacts(const std::string& path, MediaFileFacts* facts) {
  std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(path.c_str(), true);
  auto* file = dynamic_cast<editor::CKVFileReader*>(reader.get());
  if (file == nullptr) return false;
  bool found = false;
  std::uint32_t size = 0;
  const std::uint8_t* bytes = file->GetPropertiesHeader(size);
  editor::CKVProperties properties;
  if (bytes != nullptr && properties.Unpack(bytes, size) == S_OK && properties.GetDuration() != 0) {
    facts->milliseconds = properties.GetDuration();
    found = true;
  }
  for (std::uint32_t i = 0; i < file->GetStreamCount(); ++i) {
    bytes = file->GetStreamHeader(i, size);
    editor::CKVMediaProperties stream;
    if (bytes != nullptr && stream.Unpack(bytes, size) == S_OK && ReadVideoType(stream.GetTypeSpecificData(), facts)) {
      return true;
    }
  }
  return found;
}
