/*
 * Turns an address into a filled Presentation: the text is split into a path and a range, the file
 * is opened just long enough to read its duration and video size, and the range is then fitted to
 * the duration. The result is built in a local object and moved out only at the end, so a failure
 * leaves the caller's presentation as it was.
 */
#include "Presentation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FileObjects.h"
#include "core/util/AnsiPath.h"
#include "media/HeaderChunks.h"
#include "media/MediaProperties.h"
#include "media/StreamReader.h"

namespace playback {

namespace {

// A video stream whose type-specific data does not say its size.
constexpr SIZE kDefaultVideoSize = {320, 240};

// The number must use up the whole text: "2.5" passes, "2.5x" does not. strtod also reads "inf"
// and "nan", which isfinite turns away. `seconds` may be written even when the answer is false.
bool ParseSeconds(const std::string& text, double& seconds) {
  if (text.empty()) return false;
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  // Up to about 49 days, what a 32-bit count of milliseconds holds.
  return end == text.c_str() + text.size() && std::isfinite(seconds) && seconds >= 0 && seconds < 4294967.0;
}

// Rounded, because a decimal such as 3.990 has no exact binary form and cutting off could lose a
// millisecond.
std::uint32_t ToMilliseconds(double seconds) { return static_cast<std::uint32_t>(std::lround(seconds * 1000.0)); }

std::uint16_t BigEndian16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]); }

// The first video stream's size, read as the editor's file information does.
void ReadVideoSize(editor::CKVStreamReader& reader, Presentation& presentation) {
  for (std::uint32_t index = 0; index < reader.GetStreamCount(); ++index) {
    std::uint32_t size = 0;
    const std::uint8_t* bytes = reader.GetStreamHeader(index, size);
    editor::CKVMediaProperties header;
    if (bytes == nullptr || FAILED(header.Unpack(bytes, size))) continue;
    if (header.GetMimeTypeBytes().find("tavivideo") == std::string::npos) continue;
    presentation.hasVideo = true;
    const std::vector<std::uint8_t>& data = header.GetTypeSpecificData();
    presentation.videoSize = kDefaultVideoSize;
    // The size takes bytes 12 to 15, high byte first: 00 B0 00 90 is 176 x 144. Data that is too
    // short, or a zero width or height, keeps the default.
    if (data.size() >= 16 && BigEndian16(&data[12]) != 0 && BigEndian16(&data[14]) != 0) {
      presentation.videoSize = {BigEndian16(&data[12]), BigEndian16(&data[14])};
    }
    return;
  }
}

}  // namespace

bool ParseAddress(const std::string& url, std::string& path, double& startSeconds, double& endSeconds) {
  startSeconds = endSeconds = 0;
  std::string rest = url;
  if (rest.compare(0, 7, "file://") == 0) rest.erase(0, 7);
  const std::size_t query = rest.find('?');
  path = rest.substr(0, query);
  if (path.empty()) return false;
  if (query == std::string::npos) return true;
  std::string parameters = rest.substr(query + 1);
  while (!parameters.empty()) {
    const std::size_t amp = parameters.find('&');
    const std::string pair = parameters.substr(0, amp);
    // A single trailing '&' leaves nothing to parse and is accepted; an empty pair between two is
    // refused for its missing '='. A name given twice takes its last value.
    parameters = amp == std::string::npos ? std::string() : parameters.substr(amp + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) return false;
    const std::string name = pair.substr(0, equals);
    double* target = name == "start" ? &startSeconds : name == "end" ? &endSeconds : nullptr;
    if (target == nullptr || !ParseSeconds(pair.substr(equals + 1), *target)) return false;
  }
  return true;
}

HRESULT OpenPresentation(const char* url, Presentation& presentation) {
  if (url == nullptr) return E_INVALIDARG;
  double startSeconds = 0;
  double endSeconds = 0;
  Presentation opened;
  if (!ParseAddress(url, opened.path, startSeconds, endSeconds)) return E_INVALIDARG;
  {
    // Closed again at the end of this block.
    std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(opened.path.c_str());
    if (reader == nullptr) return kFileNotOpened;
    std::uint32_t size = 0;
    const std::uint8_t* bytes = reader->GetPropertiesHeader(size);
    editor::CKVProperties properties;
    if (bytes == nullptr || FAILED(properties.Unpack(bytes, size))) return kFileNotOpened;
    opened.duration = properties.GetDuration();
    ReadVideoSize(*reader, opened);
  }
  opened.name = LongFileName(opened.path);
  opened.start = ToMilliseconds(startSeconds);
  // Zero stands for no end given, so "end=0" also plays to the file's end.
  opened.end = endSeconds > 0 ? ToMilliseconds(endSeconds) : opened.duration;
  if (opened.end > opened.duration) opened.end = opened.duration;
  // Past this check Length() is above zero; a file without duration is refused here too.
  if (opened.start >= opened.end) return E_INVALIDARG;
  presentation = std::move(opened);
  return S_OK;
}

}  // namespace playback
