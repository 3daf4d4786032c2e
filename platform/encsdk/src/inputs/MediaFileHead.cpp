#include "inputs/MediaFileHead.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "media/ByteFields.h"
#include "media/FileReader.h"
#include "media/MediaProperties.h"
#include "media/TypeHeaders.h"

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

void Take(LONG* figure, std::uint32_t value, bool& found) {
  if (value == 0) return;
  *figure = static_cast<LONG>(value);
  found = true;
}

// The rate (16.16), sample size and channels of an audio type header, each
// where it gives one.
template <class Header>
bool ReadAudioFields(const std::vector<std::uint8_t>& type, AudioTrackFormat* audio) {
  Header header;
  if (FAILED(header.Unpack(type.data(), static_cast<std::uint32_t>(type.size())))) return false;
  bool found = false;
  Take(&audio->sampleRate, header.GetField(Header::kSamplingRate) >> 16, found);
  Take(&audio->bitDepth, header.GetField(Header::kSampleSize), found);
  Take(&audio->channels, header.GetField(Header::kChannels), found);
  return found;
}

// False for data that is no audio type header of version 4 or 5, or one
// that gives none of the figures.
bool ReadAudioType(const std::vector<std::uint8_t>& type, MediaFileFacts* facts) {
  if (type.size() < 6 || editor::ReadU32At(type.data()) != editor::CTATypeHeader::kMagic) return false;
  switch (editor::ReadU16At(type.data() + 4)) {
    case 4:
      return ReadAudioFields<editor::CTAHeaderV4>(type, &facts->audio);
    case 5:
      return ReadAudioFields<editor::CTAHeaderV5>(type, &facts->audio);
    default:
      return false;
  }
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
  bool video = false;
  bool audio = false;
  for (std::uint32_t i = 0; i < file->GetStreamCount() && !(video && audio); ++i) {
    bytes = file->GetStreamHeader(i, size);
    editor::CKVMediaProperties stream;
    if (bytes == nullptr || stream.Unpack(bytes, size) != S_OK) continue;
    const std::vector<std::uint8_t>& type = stream.GetTypeSpecificData();
    if (!video) video = ReadVideoType(type, facts);
    if (!audio) audio = ReadAudioType(type, facts);
  }
  return found || video || audio;
}
