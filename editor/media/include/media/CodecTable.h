#pragma once
// The process-wide table of the codecs the editor can name and bind: the
// audio flavors of the Codecs folder's codec DLLs, then the built-in video
// codecs TV10, TV20 (two flavors) and TV30 and the registry's list under
// "Software\Morvane\TaviKestrin\6.0\Preferences\Video Codecs", at most 20
// video slots. Built on first use, freed at exit. Results are plain numbers
// (0 is success), not HRESULTs.
#include <windows.h>

#include <cstdint>

namespace editor {

// The audio codec manager cannot be made or loaded, or the table is not built.
inline constexpr long kCodecTableNotBuilt = 0xFFF1;
// There is no audio codec.
inline constexpr long kCodecTableNoAudio = 0xFFF5;

inline constexpr std::uint32_t kMaxVideoCodecs = 20;
inline constexpr unsigned short kCodecStringModule = 1501;

struct CodecId {
  std::uint32_t id;  // four characters, the first in the most significant byte
  std::uint32_t flavor;
};

struct AudioFormat {
  std::uint32_t reserved;
  std::uint32_t sampleRate;
  std::uint32_t bitsPerSample;
  std::uint32_t channels;
};
static_assert(sizeof(AudioFormat) == 16, "an audio format is four 32-bit fields");

struct VideoCodecRecord {
  std::uint32_t reserved;
  std::uint32_t widthModulus;
  std::uint32_t heightModulus;
  std::uint32_t supportsTressel;
  std::uint32_t supportsOutputPreview;
  std::uint32_t doCaptureFrameProcessing;
  std::uint32_t supportsStaticEncoding;
  std::uint32_t requiredCaptureFormat;  // four characters; 'NONE' by default
};
static_assert(sizeof(VideoCodecRecord) == 32, "a video codec record is eight 32-bit fields");

inline constexpr std::uint32_t kCaptureFormatNone = 0x4E4F4E45;  // "NONE"

// Views into the table, valid until FreeCodecTable.
struct CodecTable {
  std::uint32_t audioCount;
  const std::uint32_t* audioHandles;
  const CodecId* audioIds;
  const char* const* audioNames;
  const char* const* audioDescriptions;
  const std::uint32_t* audioBitRates;
  const std::uint32_t* audioProperty19;
  const AudioFormat* audioFormats;
  std::uint32_t videoCount;
  const CodecId* videoIds;
  const char* const* videoNames;         // at most 32 characters
  const char* const* videoDescriptions;  // at most 300 characters
  const VideoCodecRecord* videoRecords;
};

// Builds the table when needed and fills `table`; kCodecTableNotBuilt when
// it could not be built, kCodecTableNoAudio without an audio codec.
long GetCodecTable(CodecTable* table);
// kCodecTableNotBuilt when there is no table; the next GetCodecTable builds
// it again (scanning the Codecs folder anew).
long FreeCodecTable();

}  // namespace editor
