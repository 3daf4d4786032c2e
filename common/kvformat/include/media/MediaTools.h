#pragma once
// What the kvgen and kvdump programs do, on the library: write a media file
// from a short description, and print a file's headers, streams, packets and
// index, refusing a damaged file with a clear message.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// One stream: a packet of `payload` bytes every `interval` ms, every
// `keyEvery`-th of them a keyframe. Written "mime,interval,payload,keyEvery"
// with an optional ",codec" (see ParseCodecDescription).
struct StreamDescription {
  std::string mimeType;
  std::uint32_t interval = 0;
  std::uint32_t payload = 0;
  std::uint32_t keyEvery = 1;
  // The stream's type-specific data (a codec's description), if any.
  std::vector<std::uint8_t> typeData;
};

struct FileDescription {
  std::uint32_t duration = 0;  // ms
  std::vector<StreamDescription> streams;
  // Title, author, copyright and description, in a content-description
  // header when any is set.
  std::string clipTexts[4];
  // A multi-rate file's texts, in a logical-stream header when any is set:
  // the audio format, the video quality and the audiences (";" between).
  std::string audioMode;
  std::string videoQuality;
  std::string audiences;
  // Further header chunks, packed, written after the stream headers.
  std::vector<std::vector<std::uint8_t>> extraHeaders;
};

// The type-specific data of a codec, written after a stream's description:
// a video stream's "CODE:WIDTHxHEIGHT" (one frame each `interval` ms), an
// audio stream's "CODE:flavor" or "CODE:flavor:version" (a type header of
// version 5, the default, or 4, of 16-bit mono at 22050 Hz). False with a message for a
// malformed text or another kind of stream.
bool ParseCodecDescription(const std::string& mimeType, std::uint32_t interval, const std::string& text,
                           std::vector<std::uint8_t>& typeData, std::string& error);

// False with a message unless `text` is a positive number of milliseconds.
bool ParseDuration(const std::string& text, std::uint32_t& duration, std::string& error);

// An option of the whole file, "--name=value": --title, --author,
// --copyright, --description (the clip texts), --audio-mode,
// --video-quality, --audiences (a multi-rate file's texts). False with a
// message for an unknown option or a text longer than its header holds.
bool IsFileOption(const std::string& text);
bool ParseFileOption(const std::string& text, FileDescription& file, std::string& error);

// False with a message for a malformed description.
bool ParseStreamDescription(const std::string& text, StreamDescription& stream, std::string& error);

// Writes the file through the writer; the result of the last step, the
// system's error for a file refused (read-only) or a full disk.
HRESULT GenerateMediaFile(const char* path, const FileDescription& description);
// The bytes GenerateMediaFile writes, worked out without writing: a file
// past kMaxFileSize can be refused before any is touched.
std::uint64_t MediaFileSize(const FileDescription& description);

// A file of the older audio format: blocks of audio at a byte rate, and
// optionally a companion event file (the file's name with "e" appended) with
// an event of `eventPayload` bytes every `eventInterval` ms. Written
// "ta3,bytesPerMinute,seekGranularity" or
// "ta4,bytesPerMinute,blockSize,interleaveFactor,seekGranularity,interleaved",
// the companion "tae,interval,payload".
struct OldAudioDescription {
  std::uint32_t duration = 0;  // ms; the data is the whole blocks that fit
  std::uint16_t version = 3;
  std::uint32_t bytesPerMinute = 0;
  std::uint16_t blockSize = 240;
  std::uint16_t interleaveFactor = 12;
  std::uint32_t seekGranularity = 0;
  std::uint8_t interleaved = 0;
  std::uint32_t eventInterval = 0;  // 0: no companion file
  std::uint32_t eventPayload = 0;  // 1 to 65535
};

// Whether `text` describes an old-audio file or its companion ("ta..." rather than a MIME type).
bool IsOldAudioDescription(const std::string& text);
// Takes one "ta3", "ta4" or "tae" description into `file`; false with a message when malformed.
bool ParseOldAudioDescription(const std::string& text, OldAudioDescription& file, std::string& error);

// Writes the file, and its companion to `companion` when the description
// has events.
HRESULT GenerateOldAudioFile(const char* path, const char* companion, const OldAudioDescription& description);
// The bytes of the file and of its companion (0 without events), worked out
// without writing.
std::uint64_t OldAudioFileSize(const OldAudioDescription& description);
std::uint64_t EventFileSize(const OldAudioDescription& description);

// The dump of a file of either format; E_FAIL with `error` saying what is
// damaged. The dump shows the file as `shownName` when one is given (the
// name the user gave, where `path` is its short form).
HRESULT DumpMediaFile(const char* path, bool listPackets, std::string& text, std::string& error,
                      const char* shownName = nullptr);

}  // namespace editor
