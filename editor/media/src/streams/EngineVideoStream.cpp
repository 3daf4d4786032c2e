/*
 * Receives encoded frames from the codec's callback, has the packetizer turn them into packets and
 * sends each finished packet to the output. The callbacks are static functions, so the owner
 * pointer given to them must be the stream itself. Statistics are updated along the way, per frame
 * and per packet.
 */
#include "media/EngineVideoStream.h"

#include "media/ProfileLog.h"

namespace editor {

std::uint32_t CEngineVideoStream::CodecProperty(std::uint32_t property) const {
  std::uint32_t value = 0;
  // A failed query may have changed the value, so it is set back to 0.
  if (getProperty_ != nullptr && FAILED(getProperty_(codecStream_, property, &value))) value = 0;
  return value;
}

HRESULT CEngineVideoStream::Deliver(const VideoFrameSample* frame) {
  if ((frame->flags & kVideoKeyframe) != 0) lastKeyframeTime_ = frame->timestamp;
  if (frame->length != 0) {
    dataArrived_ = true;
    const HRESULT added = packetizer_.Add(frame);
    if (FAILED(added)) return added;
    // Without a property function the frame's own length stands in for the encoded size.
    const std::uint32_t encoded = getProperty_ != nullptr ? CodecProperty(kQVPropertyEncodedSize) : frame->length;
    ProfileLog::Video().Write("Frame Encode Time:", 0, encoded);
    statistics_.AddFrame(frame->timestamp, encoded, CodecProperty(kQVPropertyEncodeTime));
  }
  // Adding null closes the packet still being filled; otherwise GetPacket would not hand it out
  // yet.
  if (frame->timestamp - referenceTime_ >= kPacketSpan || frame->endOfStream != 0) packetizer_.Add(nullptr);

  VideoPacket packet;
  // Compared with S_OK itself, so that KV_S_NO_PACKET from an empty queue ends the loop.
  while (packetizer_.GetPacket(packet) == S_OK) {
    const PacketTimes times = {packet.timestamp, packet.flags};
    if (!OutputPacket(packet.length, packet.buffer->GetBuffer(), times, 1)) {
      outputFailed_ = true;
      // GetPacket passed on the buffer's reference, so it is given back on this way out as well.
      // Packets still queued stay with the packetizer.
      packet.buffer->Release();
      return KV_E_OUTPUT_FAILED;
    }
    statistics_.AddPacket(packet.timestamp, packet.length, keepOutputStatistics_);
    packet.buffer->Release();
  }
  return S_OK;
}

HRESULT __cdecl CEngineVideoStream::DataCallback(void* owner, QVCodecHandle, const VideoFrameSample* frame) {
  if (owner == nullptr || frame == nullptr) return E_POINTER;
  return static_cast<CEngineVideoStream*>(owner)->Deliver(frame);
}

HRESULT __cdecl CEngineVideoStream::PreviewCallback(void* owner, QVCodecHandle, const VideoPreviewInfo* preview) {
  if (owner == nullptr || preview == nullptr) return E_POINTER;
  auto* stream = static_cast<CEngineVideoStream*>(owner);
  stream->preview_[0] = preview->width;
  stream->preview_[1] = preview->width;
  stream->preview_[2] = preview->height;
  stream->preview_[3] = preview->timestamp;
  return S_OK;
}

}  // namespace editor
