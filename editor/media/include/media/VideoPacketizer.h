#pragma once
// Encoded video frames into packets of at most a fixed size, each frame or
// frame fragment behind a small header whose first two bits give its type:
//   1  a whole frame alone in the packet: type << 6, sequence byte;
//   3  a whole frame among others: type << 6, length, timestamp, sequence;
//   0  a fragment, 2  the last fragment: 16 bits of type, fragment count and
//      index (from 1), the frame's length (flagged when the frame came whole
//      from the codec), the fragment's offset, sequence byte.
// Numbers are big-endian: below 16384 in 2 bytes (01, or 11 with the flag,
// in the top bits), else 4 bytes (the flag in the top bit, 0 next, the value
// in 30 bits). The sequence byte counts headers and wraps at 256.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "codecs/CodecEntries.h"
#include "interfaces/Buffer.h"

namespace editor {

// No finished packet is waiting.
inline constexpr HRESULT KV_S_NO_PACKET = static_cast<HRESULT>(0x00040042L);
// The packetizer has no allocator.
inline constexpr HRESULT KV_S_NO_ALLOCATOR = static_cast<HRESULT>(0x00020000L);

struct VideoPacket {
  std::uint32_t length = 0;
  IKSOBuffer* buffer = nullptr;  // one reference, for the packet's taker
  std::uint32_t timestamp = 0;   // of its first frame
  std::uint16_t sequence = 0;
  std::uint16_t flags = 0;       // the OR of its frames' flags
  std::uint32_t endOfStream = 0;
};

class VideoPacketAllocator {
 public:
  // A buffer of at least `size` bytes, or null.
  virtual IKSOBuffer* NewPacketBuffer(std::uint32_t size) = 0;

 protected:
  ~VideoPacketAllocator() = default;
};

// The editor's byte buffers.
VideoPacketAllocator& DefaultPacketAllocator();

class VideoPacketizer {
 public:
  // Worst-case header sizes, used for planning.
  static constexpr std::uint32_t kFragmentHeaderSize = 11;
  static constexpr std::uint32_t kAloneHeaderSize = 2;
  static constexpr std::uint32_t kSharedHeaderSize = 10;
  // Fragment count and index have seven bits.
  static constexpr std::uint32_t kMaxFragments = 127;

  VideoPacketizer() = default;
  VideoPacketizer(const VideoPacketizer&) = delete;
  VideoPacketizer& operator=(const VideoPacketizer&) = delete;
  ~VideoPacketizer();

  // E_INVALIDARG for 11 bytes or less, which leave a fragment no room.
  HRESULT SetMaxPacketSize(std::uint32_t size);
  std::uint32_t MaxPacketSize() const { return maxSize_; }
  void SetAllocator(VideoPacketAllocator* allocator) { allocator_ = allocator; }
  void SetMultiFrame(bool on) { multiFrame_ = on; }
  void SetRelativeTimestamps(bool on) { relativeTimestamps_ = on; }

  // Adds a frame, or finishes the current packet (`frame` null).
  // KV_S_NO_ALLOCATOR without an allocator; E_OUTOFMEMORY without a buffer;
  // E_FAIL for a frame too large to describe.
  HRESULT Add(const VideoFrameSample* frame);
  // The oldest finished packet; KV_S_NO_PACKET when none waits.
  HRESULT GetPacket(VideoPacket& packet);
  std::size_t FinishedCount() const { return finished_.size(); }

  // Writes a number as above; 0 (nothing written) above 0x3FFFFFFF.
  static std::uint32_t WriteNumber(std::uint8_t* at, std::uint32_t value, bool flag);
  static std::uint32_t NumberSize(std::uint32_t value) { return value < 16384 ? 2 : 4; }

 private:
  HRESULT StartPacket(const VideoFrameSample& frame, std::uint32_t room);
  void FinishPacket(std::uint32_t endOfStream = 0);
  std::uint8_t* WritePlace() const;
  void Wrote(std::uint32_t bytes);
  HRESULT AddWhole(const VideoFrameSample& frame);
  HRESULT AddFragments(const VideoFrameSample& frame);

  std::uint32_t maxSize_ = 1400;
  std::uint32_t spaceLeft_ = 0;
  bool hasCurrent_ = false;
  VideoPacket current_;
  std::deque<VideoPacket> finished_;
  std::uint8_t headerSequence_ = 0;
  std::uint16_t packetSequence_ = 0;
  bool multiFrame_ = false;
  bool relativeTimestamps_ = false;
  VideoPacketAllocator* allocator_ = nullptr;
};

}  // namespace editor
