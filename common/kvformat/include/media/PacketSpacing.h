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
      : offset_(static_cast<std::int64_t>(firstOffset) - kPacketHeaderSize), end_(end), packets_(packets) {}

  // Whether a record of this packet may come next, in order of offset.
  bool Follows(std::uint32_t offset, std::uint32_t packet) {
    if (packet >= packets_ || offset >= end_ || packet <= packet_) return false;
    if (offset - offset_ < (packet - packet_) * std::int64_t{kPacketHeaderSize}) return false;
    offset_ = offset;
    packet_ = packet;
    return true;
  }

 private:
  // The record followed last; before the first, a packet numbered -1 a
  // header's length before the first packet, so that the first record
  // meets the rule of every other.
  std::int64_t offset_;
  std::uint64_t end_;
  std::uint32_t packets_;
  std::int64_t packet_ = -1;
};

// Checks the records of several streams, each stream's rising with their
// offsets, against `spacing` in order of offset: a heap over the streams'
// next records, so a file of many streams costs records x log streams. The
// lowest stream's records before the next stream's are followed at once,
// without the heap: streams interleave in runs (a video stream's keyframes
// between two audio records), and the heap at every record cost as much as
// the rest of an opening.
// A cursor is on a piece of its stream's records that lie together in
// memory, from `at` up to `end` (each with `offset` and `packet`), and
// NextPiece() moves it to the next piece, false past its stream's last;
// `visit` sees each record with its cursor as it passes. The records are
// walked by pointer, and the heap holds the cursors' places: a cursor
// stepped a record at a time, and moved whole at each change of stream,
// cost as much as the decoding of the records.
template <class Cursor, class Visit>
bool FollowInOffsetOrder(PacketSpacing& spacing, std::vector<Cursor> cursors, Visit visit) {
  std::vector<Cursor*> heap;
  heap.reserve(cursors.size());
  for (Cursor& cursor : cursors) heap.push_back(&cursor);
  const auto later = [](const Cursor* a, const Cursor* b) { return a->at->offset > b->at->offset; };
  std::make_heap(heap.begin(), heap.end(), later);
  PacketSpacing follow = spacing;
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    Cursor& lowest = *heap.back();
    // Records of two streams on one offset fail the spacing whichever comes
    // first: the run stops before the next stream's offset, not at it.
    const std::uint64_t bound = heap.size() == 1 ? UINT64_MAX : heap.front()->at->offset;
    bool more = true;
    auto at = lowest.at;
    do {
      if (!follow.Follows(at->offset, at->packet)) return false;
      visit(lowest, *at);
      if (++at == lowest.end) {
        more = lowest.NextPiece();
        at = lowest.at;
      }
    } while (more && at->offset < bound);
    lowest.at = at;
    if (more) {
      std::push_heap(heap.begin(), heap.end(), later);
    } else {
      heap.pop_back();
    }
  }
  spacing = follow;
  return true;
}

}  // namespace editor
