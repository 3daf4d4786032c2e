/*
 * Packs encoded video frames into packets of limited size, putting a header before each frame or
 * piece of a frame. Add works on one open packet: a frame that fits goes in whole through
 * AddWhole, while a larger one, or one the codec has split, goes through AddFragments.
 * FinishPacket moves the open packet to a queue, and GetPacket takes packets from it in the order
 * they were finished. Each packet carries one reference to its buffer, which passes to whoever
 * fetches it. Without an allocator Add and GetPacket do nothing but answer KV_S_NO_ALLOCATOR.
 */
#include "media/VideoPacketizer.h"

#include <cstring>

#include "media/EditorByteBuffer.h"

namespace editor {

namespace {

constexpr std::uint32_t kLargestNumber = 0x3FFFFFFF;
constexpr std::uint8_t kTypeFragment = 0;
constexpr std::uint8_t kTypeAlone = 1;
constexpr std::uint8_t kTypeLastFragment = 2;
constexpr std::uint8_t kTypeShared = 3;
// A frame the codec split itself gets this much room beyond its bytes.
constexpr std::uint32_t kSegmentedSlack = 32;

// Turns a failed creation into null, which StartPacket reports as E_OUTOFMEMORY.
class ByteBufferAllocator final : public VideoPacketAllocator {
 public:
  IKSOBuffer* NewPacketBuffer(std::uint32_t size) override {
    IKSOBuffer* buffer = nullptr;
    return SUCCEEDED(ByteBuffer::Create(size, &buffer)) ? buffer : nullptr;
  }
};

}  // namespace

VideoPacketAllocator& DefaultPacketAllocator() {
  static ByteBufferAllocator allocator;
  return allocator;
}

// Releases the buffers nobody fetched: the open packet's and those still queued.
VideoPacketizer::~VideoPacketizer() {
  if (hasCurrent_) current_.buffer->Release();
  for (VideoPacket& packet : finished_) packet.buffer->Release();
}

// Writes a number in two or four bytes, high byte first, and returns how many. The top bit carries
// the flag and the next bit is set for the two-byte form: 300 becomes 41 2C, or C1 2C with the
// flag, and 20000 becomes 00 00 4E 20. A value above 30 bits would run into those bits, so nothing
// is written and 0 is returned.
std::uint32_t VideoPacketizer::WriteNumber(std::uint8_t* at, std::uint32_t value, bool flag) {
  if (value > kLargestNumber) return 0;
  if (value < 16384) {
    const std::uint32_t word = (flag ? 0xC000u : 0x4000u) | value;
    at[0] = static_cast<std::uint8_t>(word >> 8);
    at[1] = static_cast<std::uint8_t>(word);
    return 2;
  }
  const std::uint32_t word = (flag ? 0x80000000u : 0u) | value;
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(word >> (24 - 8 * i));
  return 4;
}

HRESULT VideoPacketizer::SetMaxPacketSize(std::uint32_t size) {
  // AddFragments divides by the size less this header, so the size must be larger.
  if (size <= kFragmentHeaderSize) return E_INVALIDARG;
  maxSize_ = size;
  return S_OK;
}

HRESULT VideoPacketizer::StartPacket(const VideoFrameSample& frame, std::uint32_t room) {
  // The buffer is obtained before the packet state is touched, so a failure leaves no half-started
  // packet behind.
  IKSOBuffer* buffer = allocator_->NewPacketBuffer(room);
  if (buffer == nullptr) return E_OUTOFMEMORY;
  current_ = {};
  current_.buffer = buffer;
  current_.sequence = packetSequence_++;
  current_.timestamp = frame.timestamp;
  current_.flags = frame.flags;
  hasCurrent_ = true;
  spaceLeft_ = maxSize_;
  return S_OK;
}

void VideoPacketizer::FinishPacket(std::uint32_t endOfStream) {
  if (!hasCurrent_) return;
  current_.endOfStream = endOfStream;
  current_.buffer->SetSize(current_.length);
  finished_.push_back(current_);
  // The queue now holds the buffer's reference; clearing the open packet keeps it from being
  // released twice.
  current_ = {};
  hasCurrent_ = false;
}

std::uint8_t* VideoPacketizer::WritePlace() const { return current_.buffer->GetBuffer() + current_.length; }

void VideoPacketizer::Wrote(std::uint32_t bytes) {
  current_.length += bytes;
  // Stops at 0, since the subtraction is unsigned and would wrap to a huge space.
  spaceLeft_ = bytes < spaceLeft_ ? spaceLeft_ - bytes : 0;
}

HRESULT VideoPacketizer::AddWhole(const VideoFrameSample& frame) {
  const std::uint32_t planned = multiFrame_ ? kSharedHeaderSize : kAloneHeaderSize;
  std::uint8_t* at = WritePlace();
  std::uint32_t header = 0;
  // In multi-frame mode too, a frame that fits only behind the shorter header is written as alone
  // in its packet. The type sits in the top two bits of the first byte.
  if (!multiFrame_ || frame.length + planned > spaceLeft_) {
    at[header++] = kTypeAlone << 6;
  } else {
    at[header++] = kTypeShared << 6;
    const std::uint32_t time = relativeTimestamps_ ? frame.timestamp - current_.timestamp : frame.timestamp;
    const std::uint32_t lengthBytes = WriteNumber(at + header, frame.length, false);
    const std::uint32_t timeBytes = lengthBytes != 0 ? WriteNumber(at + header + lengthBytes, time, false) : 0;
    // Wrote has not run yet, so the header bytes written so far do not count towards the packet.
    if (timeBytes == 0) return E_FAIL;
    header += lengthBytes + timeBytes;
  }
  at[header++] = headerSequence_++;
  if (frame.length != 0) std::memcpy(at + header, frame.data, frame.length);
  Wrote(header + frame.length);
  current_.flags |= frame.flags;
  return S_OK;
}

HRESULT VideoPacketizer::AddFragments(const VideoFrameSample& frame) {
  const std::uint32_t piece = maxSize_ - kFragmentHeaderSize;
  // Rounds up: with pieces of 1000 bytes, a frame of 2500 gives 3499 / 1000 = 3 fragments, at
  // offsets 0, 1000 and 2000, the last with 500 bytes.
  const std::uint32_t count = (frame.length + piece - 1) / piece;
  if (count > kMaxFragments || frame.length > kLargestNumber) return E_FAIL;
  const bool whole = frame.segmentCount <= 1;
  for (std::uint32_t index = 1, offset = 0; index <= count; ++index, offset += piece) {
    const bool last = index == count;
    const std::uint32_t bytes = last ? frame.length - offset : piece;
    const std::uint32_t headerSize = 2 + NumberSize(frame.length) + NumberSize(offset) + 1;
    const std::uint8_t type = !last || headerSize + bytes > spaceLeft_ ? kTypeFragment : kTypeLastFragment;
    std::uint8_t* at = WritePlace();
    // Two bits of type, seven of count and seven of index, which starts at 1. The last of three
    // fragments gives 0x8000 | 0x180 | 3 = 0x8183.
    const std::uint32_t word = (static_cast<std::uint32_t>(type) << 14) | (count << 7) | index;
    at[0] = static_cast<std::uint8_t>(word >> 8);
    at[1] = static_cast<std::uint8_t>(word);
    std::uint32_t header = 2;
    header += WriteNumber(at + header, frame.length, whole);
    header += WriteNumber(at + header, offset, false);
    at[header++] = headerSequence_++;
    std::memcpy(at + header, frame.data + offset, bytes);
    Wrote(header + bytes);
    current_.flags |= frame.flags;
    if (!last) {
      // Each fragment but the last fills a packet of its own.
      FinishPacket();
      const HRESULT started = StartPacket(frame, maxSize_);
      if (FAILED(started)) return started;
    } else if (header + bytes >= maxSize_) {
      spaceLeft_ = 0;
    }
  }
  return S_OK;
}

HRESULT VideoPacketizer::Add(const VideoFrameSample* frame) {
  if (allocator_ == nullptr) return KV_S_NO_ALLOCATOR;
  // A null frame is the request to close the open packet, so that it can be fetched before it is
  // full.
  if (frame == nullptr) {
    FinishPacket();
    return S_OK;
  }
  const bool keyframe = (frame->flags & kVideoKeyframe) != 0;
  const bool segmented = frame->segmentCount > 1;
  // Outside multi-frame mode a frame's header says it is alone in its packet.
  if (hasCurrent_ && (!multiFrame_ || kSharedHeaderSize + frame->length > spaceLeft_ || segmented || keyframe)) {
    FinishPacket();
  }
  if (!hasCurrent_) {
    const std::uint32_t room = segmented && frame->length + kSegmentedSlack > maxSize_ ? frame->length + kSegmentedSlack
                                                                                       : maxSize_;
    const HRESULT started = StartPacket(*frame, room);
    if (FAILED(started)) return started;
  }
  const bool fits = !segmented && frame->length + kAloneHeaderSize <= spaceLeft_;
  const HRESULT added = fits ? AddWhole(*frame) : AddFragments(*frame);
  if (FAILED(added)) return added;
  // With no more than a shared header's room left, no further frame could bring any data, so the
  // packet is closed now.
  if (spaceLeft_ <= kSharedHeaderSize || frame->endOfStream != 0) FinishPacket(frame->endOfStream);
  return S_OK;
}

HRESULT VideoPacketizer::GetPacket(VideoPacket& packet) {
  if (allocator_ == nullptr) return KV_S_NO_ALLOCATOR;
  if (finished_.empty()) return KV_S_NO_PACKET;
  packet = finished_.front();
  finished_.pop_front();
  return S_OK;
}

}  // namespace editor
