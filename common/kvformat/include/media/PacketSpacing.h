#pragma once
// Every packet takes at least its header, so packet numbers must grow with the
// offsets they are found at, no faster than the headers between them allow;
// the packets between two records are counted only as they are read. Index
// records are checked against it in order of offset.
#include <cstdint>

#include "media/StreamReader.h"

namespace editor {

class PacketSpacing {
 public:
  // The packets lie in [firstOffset, end) and number `packets`.
  PacketSpacing(std::uint64_t firstOffset, std::uint64_t end, std::uint32_t packets)
      : offset_(firstOffset), end_(end), packets_(packets) {}

  // Whether a record of this packet may come next, in order of offset.
  bool Follows(std::uint32_t offset, std::uint32_t packet) {
    if (packet >= packets_ || offset < offset_ || offset >= end_) return false;
    if (!first_ && packet <= packet_) return false;
    if (offset - offset_ < (packet - packet_) * std::uint64_t{kPacketHeaderSize}) return false;
    offset_ = offset;
    packet_ = packet;
    first_ = false;
    return true;
  }

 private:
  std::uint64_t offset_;
  std::uint64_t end_;
  std::uint32_t packets_;
  std::uint64_t packet_ = 0;
  bool first_ = true;
};

}  // namespace editor
