#pragma once
// One encoded video stream of the encoding engine: a video codec stream
// hands each encoded frame to DataCallback, which packs it into packets of
// the media format and hands every finished packet to the stream's output,
// keeping the stream's statistics. Both callbacks are exported by the
// program under fixed names (EngineVideoStream.def), where the codec side
// finds them; nothing inside the editor calls them.
#include <windows.h>

#include <cstdint>

#include "codecs/CodecEntries.h"
#include "media/VideoPacketizer.h"
#include "media/VideoStreamStatistics.h"

namespace editor {

// The stream's output refused a packet.
inline constexpr HRESULT KV_E_OUTPUT_FAILED = static_cast<HRESULT>(0x8004008AL);

struct PacketTimes {
  std::uint32_t timestamp;
  std::uint16_t flags;
};

class CEngineVideoStream {
 public:
  // A frame this far (ms) past the reference time finishes its packet.
  static constexpr std::uint32_t kPacketSpan = 900;

  CEngineVideoStream() = default;
  CEngineVideoStream(const CEngineVideoStream&) = delete;
  CEngineVideoStream& operator=(const CEngineVideoStream&) = delete;
  virtual ~CEngineVideoStream() = default;

  // `owner` is the stream. 0, or KV_E_OUTPUT_FAILED when the output refused
  // a packet (the rest stay queued and the output counts as failed).
  static HRESULT __cdecl DataCallback(void* owner, QVCodecHandle codec, const VideoFrameSample* frame);
  // Keeps the preview's values; 0.
  static HRESULT __cdecl PreviewCallback(void* owner, QVCodecHandle codec, const VideoPreviewInfo* preview);

  // Set by the stream's owner.
  VideoPacketizer& Packetizer() { return packetizer_; }
  void SetStreamNumber(std::uint16_t number) { streamNumber_ = number; }
  void SetReferenceTime(std::uint32_t time) { referenceTime_ = time; }
  // Frames are measured through the codec stream's properties when set.
  void SetCodecStream(QVStream_GetPropertyProc getProperty, QVStreamHandle stream) {
    getProperty_ = getProperty;
    codecStream_ = stream;
  }
  void SetKeepOutputStatistics(bool keep) { keepOutputStatistics_ = keep; }
  void Start(std::uint32_t time) { statistics_.Start(time); }

  std::uint32_t LastKeyframeTime() const { return lastKeyframeTime_; }
  bool DataArrived() const { return dataArrived_; }
  bool OutputFailed() const { return outputFailed_; }
  const std::uint32_t* Preview() const { return preview_; }
  const VideoStreamStatistics& Statistics() const { return statistics_; }

 protected:
  // The stream's packet output: true when the packet was taken.
  virtual bool OutputPacket(std::uint32_t length, const std::uint8_t* data, const PacketTimes& times, int count) = 0;

 private:
  HRESULT Deliver(const VideoFrameSample* frame);
  std::uint32_t CodecProperty(std::uint32_t property) const;

  VideoPacketizer packetizer_;
  VideoStreamStatistics statistics_;
  std::uint16_t streamNumber_ = 0;
  std::uint32_t referenceTime_ = 0;
  std::uint32_t lastKeyframeTime_ = 0;
  bool dataArrived_ = false;
  bool outputFailed_ = false;
  bool keepOutputStatistics_ = false;
  std::uint32_t preview_[4] = {};
  QVStream_GetPropertyProc getProperty_ = nullptr;
  QVStreamHandle codecStream_ = nullptr;
};

}  // namespace editor
