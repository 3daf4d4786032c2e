#pragma once
// Every packet takes at least its header, so packet numbers must grow with the
// offsets they are found at, no faster than the headers between them allow;
// the packets between two records are counted only as they are read. Index
// records are checked against it in order of offset.
#include <algorithm>
#include <cstdint>
#include <vector>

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

// Checks the records of several streams, each stream's rising with their
// offsets, against `spacing` in order of offset: a heap over the streams'
// next records, so a file of many streams costs records x log streams. The
// lowest stream's records before the next stream's are followed at once,
// without the heap: streams interleave in runs (a video stream's keyframes
// between two audio records), and the heap at every record cost as much as
// the rest of an opening.
// A cursor is on a record (Offset(), Packet()) and Next() moves it on,
// false past its stream's last; `visit` sees each record as it passes.
template <class Cursor, class Visit>
bool FollowInOffsetOrder(PacketSpacing& spacing, std::vector<Cursor> cursors, Visit visit) {
  const auto later = [](const Cursor& a, const Cursor& b) { return a.Offset() > b.Offset(); };
  std::make_heap(cursors.begin(), cursors.end(), later);
  while (!cursors.empty()) {
    std::pop_heap(cursors.begin(), cursors.end(), later);
    Cursor& lowest = cursors.back();
    const bool last = cursors.size() == 1;
    // Records of two streams on one offset fail the spacing whichever comes
    // first: the run stops before the next stream's offset, not at it.
    const auto bound = last ? 0 : cursors.front().Offset();
    bool more = false;
    do {
      if (!spacing.Follows(lowest.Offset(), lowest.Packet())) return false;
      visit(lowest);
      more = lowest.Next();
    } while (more && (last || lowest.Offset() < bound));
    if (more) {
      std::push_heap(cursors.begin(), cursors.end(), later);
    } else {
      cursors.pop_back();
    }
  }
  return true;
}

}  // namespace editor
