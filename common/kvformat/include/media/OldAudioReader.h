#pragma once
// Reader of the older single-stream audio files: presents the file as a
// media-format presentation (an audio "MDPR", an event "MDPR" when a
// companion event file exists, "CONT" and "DATA") and hands out the audio
// one block per packet, timed from the byte rate, merged in time with the
// events of the companion file (the audio file's name with "e" appended).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/StreamReader.h"

namespace editor {

// The companion event file: a 7-byte header, then records of a 10-byte head
// and their data.
inline constexpr std::uint32_t kEventHeaderSize = 7;
inline constexpr std::uint32_t kEventRecordHeadSize = 10;

inline constexpr HRESULT KV_E_OLD_AUDIO_LAYOUT = static_cast<HRESULT>(0x80040081L);
inline constexpr HRESULT KV_E_NO_V4_CHUNK = static_cast<HRESULT>(0x80040FC2L);

class CTAFileReader : public CKVStreamReader {
 public:
  static constexpr char kEventMimeType[] = "application/x-qv-tavievent";

  explicit CTAFileReader(std::unique_ptr<CBufferedFile> file) : CKVStreamReader(std::move(file)) {}
  ~CTAFileReader() override;

  // Whether the file starts with ".ta" and 0xFD; the read position is kept.
  static bool IsOldAudioFile(CBufferedFile& file);

  const std::uint8_t* GetNextPacket(PacketInfo& info, std::uint32_t& length) override;
  void ReleasePacket(const std::uint8_t* payload) override;
  // E_FAIL when the file gives no unit to align to (seeking is disabled).
  HRESULT Seek(std::uint32_t time, std::uint32_t& actual) override;
  HRESULT ReadHeaders() override;
  virtual const std::uint8_t* ReadEventPacket(PacketInfo& info, std::uint32_t& length);
  virtual const std::uint8_t* ReadAudioBlock(PacketInfo& info, std::uint32_t& length);

  bool HasEventFile() const { return events_ != nullptr; }
  std::uint32_t GetBlockDuration() const { return blockDuration_; }
  std::uint32_t GetDuration() const { return duration_; }

 private:
  struct LookAhead {
    PacketInfo info;
    const std::uint8_t* payload = nullptr;
    std::uint32_t length = 0;
  };

  // Parse the file header; `head` holds its first 8 bytes.
  HRESULT ParseVersion3(const std::vector<std::uint8_t>& head);
  HRESULT ParseVersion4();
  // Keeps the first `size` bytes of the file: the header, which becomes the
  // audio stream's type-specific data.
  HRESULT ReadHeaderBytes(std::uint32_t size);
  HRESULT OpenEventFile();
  void Drop(LookAhead& ahead);
  // Reads `wanted` bytes from a file (through the read check for the audio file).
  const std::uint8_t* ReadFrom(CBufferedFile& file, std::uint32_t wanted);

  std::uint16_t layoutVersion_ = 0;
  std::uint16_t blockSize_ = 0;
  std::uint16_t interleave_ = 1;
  std::uint8_t interleaved_ = 0;
  std::uint8_t flagsByte_ = 0;
  std::uint32_t seekGranularity_ = 0;
  std::uint32_t bytesPerMinute_ = 0;
  std::uint32_t dataLength_ = 0;
  std::string texts_[4];
  std::vector<std::uint8_t> header_;

  double bytesPerMs_ = 0;
  std::uint32_t bitRate_ = 0;
  std::uint32_t duration_ = 0;
  std::uint32_t blockCount_ = 0;
  std::uint32_t blockDuration_ = 0;
  std::uint32_t groupSize_ = 0;
  std::uint32_t groupDuration_ = 0;

  std::uint32_t dataStart_ = 0;
  std::uint32_t currentTime_ = 0;
  std::uint16_t audioSequence_ = 0;
  std::uint16_t groupPosition_ = 0;
  LookAhead audio_;

  std::unique_ptr<CBufferedFile> events_;
  std::uint32_t eventStart_ = 0;
  LookAhead event_;
  std::uint16_t eventSequence_ = 0;
  std::uint32_t lastEventTime_ = 0;

  std::map<const std::uint8_t*, CBufferedFile*> handedOut_;
};

}  // namespace editor
