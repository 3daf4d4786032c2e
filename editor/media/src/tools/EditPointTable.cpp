/*
 * Builds tables of times for the streams of one media file and answers snapping and stepping
 * questions from them. Read gathers the stream descriptions, checks the index chain and stores its
 * times, then replaces the times of "dnet" streams with those of their packets. Both member
 * searches end in SearchTable, which can treat each entry as the start of a run of evenly spaced
 * points. The free functions at the end turn its answers into whole times and give back the
 * caller's time when no point fits. The search pointers refer into the stream list, so they are
 * set once that list is complete.
 */
#include "media/EditPointTable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>

#include "core/com/Result.h"
#include "media/ByteFields.h"
#include "media/CodecNameList.h"
#include "media/HeaderChunks.h"
#include "media/KVFileInfo.h"
#include "media/PacketSpacing.h"
#include "media/ToolsFormatReader.h"
#include "SpareTimes.h"

namespace editor {

namespace {

constexpr std::uint32_t kIndexHeaderSize = 20;
constexpr std::uint32_t kIndexRecordSize = 14;
constexpr std::uint32_t kDataHeaderSize = 18;
// Records are read this many at a time.
constexpr std::uint32_t kRecordsPerRead = 4096;
constexpr char kPacketEditPointCodec[] = "dnet";
// A packet's length has 16 bits; a larger maximum is a damaged header's.
constexpr std::uint32_t kLargestPacket = 0x10000;

// One link of the chain that passed its checks. The offset is that of the chunk's header, with the
// records directly after it.
struct IndexChunk {
  std::uint32_t offset;
  std::uint32_t count;
  std::uint16_t stream;
};

// Where an index record says a packet lies, and its number.
struct PacketPlace {
  std::uint32_t offset = 0;
  std::uint32_t packet = 0;
};

// Whether the streams' records, each stream's rising (checked alone), keep
// the packets' spacing together in order of offset.
bool PlacesFollow(PacketSpacing spacing, const std::vector<std::vector<PacketPlace>>& streams) {
  // Each stream's places lie in one array, so a cursor has no further piece to go to. Its pointers
  // borrow from `streams`, which must not change during the walk.
  struct Cursor {
    const PacketPlace* at;
    const PacketPlace* end;
    bool NextPiece() { return false; }
  };
  std::vector<Cursor> cursors;
  for (const std::vector<PacketPlace>& places : streams) {
    if (!places.empty()) cursors.push_back({places.data(), places.data() + places.size()});
  }
  return FollowInOffsetOrder(spacing, std::move(cursors), [](const Cursor&, const PacketPlace&) {});
}

// Exactly `length` bytes at `offset`, or null; each given back with Release.
const std::uint8_t* ReadBytesAt(CBufferedFile& file, std::int64_t offset, std::uint32_t length) {
  // ReadAt reports through `size` how much it delivered, so a short read shows as a different size
  // and its buffer is given back at once.
  std::int32_t size = static_cast<std::int32_t>(length);
  const std::uint8_t* bytes = file.ReadAt(size, offset, 0);
  if (bytes != nullptr && size != static_cast<std::int32_t>(length)) {
    file.Release(bytes);
    return nullptr;
  }
  return bytes;
}

// The chain's chunks in order, checked whole before anything is kept: every
// header read and "INDX", its size that of its records, every count within
// the bytes left, no offset met twice.
HRESULT WalkIndexChain(CBufferedFile& file, std::uint32_t offset, std::vector<IndexChunk>& chain) {
  const std::int64_t fileSize = file.GetSize();
  std::unordered_set<std::uint32_t> seen;
  while (offset != 0) {
    // A chain that leads back to an earlier chunk would otherwise never end.
    if (!seen.insert(offset).second) return KV_E_INDEX_DAMAGED;
    const std::uint8_t* header = ReadBytesAt(file, offset, kIndexHeaderSize);
    if (header == nullptr) return KV_E_INDEX_DAMAGED;
    // All fields are copied out before Release, because the header's bytes may not be used after
    // it.
    const std::uint32_t id = ReadU32At(header);
    const std::uint32_t size = ReadU32At(header + 4);
    const std::uint32_t count = ReadU32At(header + 10);
    const std::uint16_t stream = ReadU16At(header + 14);
    const std::uint32_t next = ReadU32At(header + 16);
    file.Release(header);
    const std::int64_t left = fileSize - (static_cast<std::int64_t>(offset) + kIndexHeaderSize);
    // The sums are done in 64 bits so that a huge count cannot wrap round to a small size. A chunk
    // of 3 records must state 20 + 3 * 14 = 62 bytes.
    if (id != FourCC("INDX") || static_cast<std::int64_t>(count) * kIndexRecordSize > left ||
        size != kIndexHeaderSize + std::uint64_t{count} * kIndexRecordSize) {
      return KV_E_INDEX_DAMAGED;
    }
    chain.push_back({offset, count, stream});
    offset = next;
  }
  return S_OK;
}

// Where the packets lie and how many there are, from the data header the
// properties name: what index records are checked against.
HRESULT ReadPacketBounds(CBufferedFile& file, const CKVProperties& properties, PacketSpacing& bounds) {
  const std::uint32_t dataOffset = properties.GetDataOffset();
  const std::uint8_t* header = ReadBytesAt(file, dataOffset, kDataHeaderSize);
  if (header == nullptr) return KV_E_INDEX_DAMAGED;
  const bool data = ReadU32At(header) == FourCC("DATA");
  const std::uint32_t packets = ReadU32At(header + 10);
  file.Release(header);
  if (!data) return KV_E_INDEX_DAMAGED;
  const std::uint64_t first = std::uint64_t{dataOffset} + kDataHeaderSize;
  const std::uint32_t index = properties.GetIndexOffset();
  // The index limits the packets only when it lies behind them. An index placed before the data
  // says nothing about where the packets end, so the largest 32-bit offset is used instead.
  bounds = PacketSpacing(first, index >= first ? index : 0xFFFFFFFF, packets);
  return S_OK;
}

// `count` zero entries, in kept storage when there is some.
void ResizeTimes(std::vector<std::uint32_t>& times, std::size_t count) {
  // Storage that is too small is handed in before a larger piece is taken; storage that is large
  // enough is reused where it is.
  if (times.capacity() < count) {
    GiveSpareTimes(times);
    times = TakeSpareTimes(count);
  }
  times.assign(count, 0);
}

// One search result candidate.
struct Point {
  bool present = false;
  double value = 0;
};

}  // namespace

// Index of the last entry at or before `time`, or 0 when the time lies before the whole table. The
// table must be rising and must hold at least one entry, since both ends are read without a check.
std::uint32_t FindTimeIndex(const std::uint32_t* table, std::uint32_t count, double time) {
  if (time <= table[0]) return 0;
  if (time >= table[count - 1]) return count - 1;
  std::uint32_t lo = 0;
  std::uint32_t hi = count;
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (table[mid] == time) return mid;
    // The time falls between two entries and belongs to the earlier one. With {0, 10, 20, 30} and
    // time 15, the first middle is 20, which is too late; the next is 10, and 10 < 15 < 20 gives
    // index 1.
    if (table[mid] < time && mid + 1 < count && time < table[mid + 1]) return mid;
    if (table[mid] < time) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < count ? lo : count - 1;
}

// Finds the points around `time` and picks one by mode. Each entry stands for `subdivisions`
// points that are `step` apart, the entry itself being the first. When there is no point on the
// wanted side, the result is KV_S_NO_POINT and *result keeps its old value, so callers must
// compare with S_OK.
HRESULT SearchTable(const std::uint32_t* table, std::uint32_t count, double step, std::uint32_t subdivisions,
                    double time, double* result, int mode) {
  if (table == nullptr || count == 0 || result == nullptr) return E_INVALIDARG;
  if (mode == kSearchFirst) {
    *result = table[0];
    return S_OK;
  }
  // The end is one step past the last point, not the last point itself: a last entry of 1000 with
  // 4 steps of 250 gives 2000.
  if (mode == kSearchEnd) {
    *result = table[count - 1] + subdivisions * step;
    return S_OK;
  }
  // Other modes leave *result as the caller set it.
  if (mode > kSearchEnd || mode < 0) return S_OK;

  const std::uint32_t i = FindTimeIndex(table, count, time);
  Point previous;
  Point current;
  Point next;
  // Possible only before the first entry, as FindTimeIndex otherwise returns an entry at or before
  // the time. There is then a next point but no current or previous one.
  if (time < table[i]) {
    next = {true, static_cast<double>(table[0])};
  } else if (step <= 0 || subdivisions == 0) {
    // An entry with no edit points of its own is one point, as without a step.
    current = {true, static_cast<double>(table[i])};
    if (i > 0) previous = {true, static_cast<double>(table[i - 1])};
    if (i + 1 < count) next = {true, static_cast<double>(table[i + 1])};
  } else {
    // Steps forward to the last point at or before the time, but not past the entry's own run.
    // With {0, 1000}, step 250, 4 subdivisions and time 600, p goes 0, 250, 500, which leaves 250
    // as the previous point and 750 as the next.
    double p = table[i];
    std::uint32_t j = 0;
    while (p + step <= time && j + 1 < subdivisions) {
      p += step;
      ++j;
    }
    current = {true, p};
    if (j > 0) {
      previous = {true, p - step};
    } else if (i > 0) {
      // The point before an entry is the last one of the entry before it. At time 1000 in the same
      // table that is 0 + 3 * 250 = 750.
      previous = {true, table[i - 1] + (subdivisions - 1) * step};
    }
    if (j + 1 < subdivisions) {
      next = {true, p + step};
    } else if (i + 1 < count) {
      // The next point after the last of a run is the next entry itself, even when the gap between
      // them is not exactly one step.
      next = {true, static_cast<double>(table[i + 1])};
    }
  }

  Point chosen;
  switch (mode) {
    case kSearchNext:
      chosen = next;
      break;
    case kSearchPrevious:
      // Standing exactly on a point moves back to the one before; standing between points moves
      // back to the current one.
      chosen = current.present && current.value == time ? previous : current;
      break;
    case kSearchNearest:
      if (!current.present) {
        chosen = next;
      } else if (!next.present) {
        chosen = current;
      } else {
        // A tie goes to the earlier point. At time 600, 500 is 100 away and 750 is 150 away, so
        // 500 is chosen.
        chosen = time - current.value <= next.value - time ? current : next;
      }
      break;
    case kSearchAtOrAfter:
      chosen = !current.present ? next : current.value == time ? current : next;
      break;
    default:  // kSearchAtOrBefore
      chosen = current;
      break;
  }
  if (!chosen.present) return KV_S_NO_POINT;
  *result = chosen.value;
  return S_OK;
}

CKVEditPointTable::~CKVEditPointTable() { FreeRecords(); }

// The time arrays go back to the spare storage for later tables. Pointers from FindStream are
// invalid after this.
void CKVEditPointTable::FreeRecords() {
  for (StreamRecord& record : streams_) GiveSpareTimes(record.times);
  streams_.clear();
}

// The pointer refers into streams_ and holds only until that list grows or is cleared. When two
// records share a number, the first is returned.
CKVEditPointTable::StreamRecord* CKVEditPointTable::FindStream(std::uint32_t number) {
  for (StreamRecord& record : streams_) {
    if (record.number == number) return &record;
  }
  return nullptr;
}

// Makes one record for each stream in the file, without times as yet. ReadIndex finds its targets
// by the numbers stored here, so this must run first. It also hands back the raw properties
// header, from which Read takes the index offset.
HRESULT CKVEditPointTable::BuildRecords(const char* path, CKVStreamReader* headers,
                                        std::vector<std::uint8_t>& properties) {
  CodecNameList names;
  HRESULT hr = names.Fill();
  if (FAILED(hr)) return hr;
  CKVFileInfo info;
  hr = info.Load(path, headers);
  if (FAILED(hr)) return hr;
  const int mainAudio = info.GetMainAudioStream();
  for (int i = 0; i < info.GetStreamCount(); ++i) {
    StreamRecord record;
    record.number = static_cast<std::uint32_t>(info.GetStreamNumber(i));
    const long type = info.GetStreamType(i);
    record.kind = type == KVFileInfoStream::kAudio ? 2 : type == KVFileInfoStream::kVideo ? 1 : 0;
    record.codecCode = info.GetStreamCodecCode(i);
    record.codecFlavor = info.GetStreamCodecFlavor(i);
    // Only the main audio stream gets a step. In the other records a table entry stands for one
    // point.
    if (record.kind == 2 && info.HasAudio() && i == mainAudio) {
      record.step = info.GetAudioStep();
      record.subdivisions = info.GetAudioStepCount();
    }
    streams_.push_back(std::move(record));
  }
  keyframeStream_ = info.GetKeyframeStream();
  // mainAudio is a position in the list, while editPointStream_ and keyframeStream_ hold stream
  // numbers. The two need not agree.
  editPointStream_ = mainAudio >= 0 ? info.GetStreamNumber(mainAudio) : -1;
  properties = info.GetPropertiesHeader();
  return S_OK;
}

// Fills the records' times from the index in two rounds: first every array gets its size, then the
// index records are read, checked and stored. The caller must drop the tables on failure, as some
// may be partly filled.
HRESULT CKVEditPointTable::ReadIndex(CBufferedFile& file, const CKVProperties& properties) {
  std::vector<IndexChunk> chain;
  HRESULT hr = WalkIndexChain(file, properties.GetIndexOffset(), chain);
  // An index offset of 0 gives an empty chain, which is a success that leaves the times empty.
  if (FAILED(hr) || chain.empty()) return hr;
  // The records are checked as the file reader checks them before it plays
  // the file: a table read from a damaged index would snap to wrong times.
  // Each stream's apart, and those of several streams together in order of
  // offset (two streams' records naming one packet fail there).
  PacketSpacing bounds(0, 0, 0);
  hr = ReadPacketBounds(file, properties, bounds);
  if (FAILED(hr)) return hr;
  std::size_t withRecords = 0;
  try {
    for (const IndexChunk& chunk : chain) {
      if (StreamRecord* record = FindStream(chunk.stream)) {
        ResizeTimes(record->times, chunk.count);
        withRecords += chunk.count != 0;
      }
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  std::vector<std::vector<PacketPlace>> places;
  for (const IndexChunk& chunk : chain) {
    StreamRecord* record = FindStream(chunk.stream);
    if (record == nullptr) continue;
    // Keeps the writes inside the array when two chunks name the same stream, because the array
    // then has the size of the later one.
    const std::uint32_t stored = std::min<std::uint32_t>(chunk.count, static_cast<std::uint32_t>(record->times.size()));
    std::vector<PacketPlace>* kept = nullptr;
    try {
      // Places are kept only when at least two chunks have records; a single one is fully checked
      // by its own spacing. The pointer is taken afresh for each chunk, since growing `places` may
      // move its elements.
      if (withRecords > 1 && stored != 0) kept = &places.emplace_back(stored);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    // Each chunk starts from a fresh copy, as Follows carries its state from record to record.
    PacketSpacing spacing = bounds;
    for (std::uint32_t done = 0; done < stored;) {
      // 10000 records are read as 4096, 4096 and 1808.
      const std::uint32_t batch = std::min(kRecordsPerRead, stored - done);
      const std::int64_t at = std::int64_t{chunk.offset} + kIndexHeaderSize + std::int64_t{done} * kIndexRecordSize;
      const std::uint8_t* const records = ReadBytesAt(file, at, batch * kIndexRecordSize);
      if (records == nullptr) return KV_E_INDEX_DAMAGED;
      bool sound = true;
      for (std::uint32_t r = 0; r < batch && sound; ++r) {
        const std::uint8_t* const fields = records + r * kIndexRecordSize;
        // A record holds a 16-bit field that must be 0, then the time at 2, the packet's offset at
        // 6 and its number at 10, 14 bytes in all.
        const PacketPlace place{ReadU32At(fields + 6), ReadU32At(fields + 10)};
        sound = ReadU16At(fields) == 0 && spacing.Follows(place.offset, place.packet);
        record->times[done + r] = ReadU32At(fields + 2);
        if (kept != nullptr) (*kept)[done + r] = place;
      }
      file.Release(records);
      // Tested after Release, so a damaged record does not leave the batch unreturned.
      if (!sound) return KV_E_INDEX_DAMAGED;
      done += batch;
    }
  }
  return PlacesFollow(bounds, places) ? S_OK : KV_E_INDEX_DAMAGED;
}

// Replaces the times of "dnet" streams with the time of every packet they have. The file is opened
// again for this, which is why a file without such a stream leaves at once.
HRESULT CKVEditPointTable::ReadPacketTimes(const char* path) {
  bool any = false;
  for (const StreamRecord& record : streams_) any = any || std::strcmp(record.codecCode.c_str(), kPacketEditPointCodec) == 0;
  if (!any) return S_OK;
  ToolsFormatReader tools;
  HRESULT hr = tools.OpenStreams(path);
  if (FAILED(hr)) return hr;
  IKVFF2Reader& reader = *tools.Streams();
  for (StreamRecord& record : streams_) {
    if (std::strcmp(record.codecCode.c_str(), kPacketEditPointCodec) != 0) continue;
    // Pass 0 counts the stream's packets, pass 1 stores their times.
    std::vector<std::uint32_t> times;
    std::uint32_t count = 0;
    for (int pass = 0; pass < 2 && SUCCEEDED(hr); ++pass) {
      KVStreamHeader header = {};
      std::uint32_t maxSize = 0;
      hr = reader.GetStreamHeaderByNumber(static_cast<std::uint16_t>(record.number), &header);
      // Both passes start from the beginning of the stream, so the second meets the packets that
      // the first counted.
      if (SUCCEEDED(hr)) hr = reader.SeekStream(static_cast<std::uint16_t>(record.number), 0);
      if (SUCCEEDED(hr)) hr = reader.GetMaxPacketSize(&maxSize);
      if (FAILED(hr)) break;
      if (pass == 1) {
        try {
          times.assign(count, 0);
        } catch (const std::bad_alloc&) {
          hr = E_OUTOFMEMORY;
          break;
        }
      }
      maxSize = std::min(maxSize, kLargestPacket);
      std::vector<std::uint8_t> packet(maxSize);
      std::uint32_t seen = 0;
      for (;;) {
        std::uint32_t length = 0;
        std::uint16_t stream = 0;
        std::uint32_t time = 0;
        std::uint16_t flags = 0;
        // The stream's header decides which of the two read calls fits; the flags are not used
        // here.
        const HRESULT read = header.readSelector == 0
                                 ? reader.ReadPacket(packet.data(), maxSize, &length, &stream, &time)
                                 : reader.ReadPacketFlags(packet.data(), maxSize, &length, &stream, &time, &flags);
        if (read == kvtools::KV_E_END_OF_PACKETS) break;
        if (FAILED(read)) {
          hr = read;
          break;
        }
        // Packets of other streams may come up between those of this one and are neither counted
        // nor stored.
        if (stream != record.number) continue;
        // The count from pass 0 is the array's size, so a pass that meets more packets must not
        // write past it.
        if (pass == 1 && seen < count) times[seen] = time;
        ++seen;
      }
      if (pass == 0) count = seen;
    }
    if (FAILED(hr)) {
      // An empty table makes searches fail, where the index times left in place would answer with
      // times of another kind.
      record.times.clear();
      break;
    }
    record.times = std::move(times);
  }
  reader.Close();
  return hr;
}

// May be called again for another file: the old records and pointers go first, so a failed call
// does not leave the previous file's tables in use.
HRESULT CKVEditPointTable::Read(const char* path) {
  FreeRecords();
  keyframes_ = nullptr;
  editPoints_ = nullptr;
  keyframeStream_ = -1;
  editPointStream_ = -1;
  if (path == nullptr) return E_POINTER;
  path_ = path;
  // One opening of the file gives both the file information its header list
  // and the index its bytes.
  std::unique_ptr<CKVStreamReader> headers;
  try {
    headers = OpenMediaFile(path, true);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  std::vector<std::uint8_t> propertiesBytes;
  HRESULT hr = BuildRecords(path, headers.get(), propertiesBytes);
  if (FAILED(hr)) return hr;
  // The index offset lies in the properties header's fixed part.
  CKVProperties properties;
  if (propertiesBytes.empty() ||
      properties.Unpack(propertiesBytes.data(), static_cast<std::uint32_t>(propertiesBytes.size())) != S_OK) {
    return KSO_E_WRONGSTATE;
  }
  if (!headers) return KV_E_INDEX_DAMAGED;
  hr = ReadIndex(headers->File(), properties);
  if (FAILED(hr)) return hr;
  // Set only now, because BuildRecords may move the records while the list grows. ReadPacketTimes
  // changes a record's times but not its place, so the pointers stay good.
  if (keyframeStream_ != -1) keyframes_ = FindStream(static_cast<std::uint32_t>(keyframeStream_));
  if (editPointStream_ != -1) editPoints_ = FindStream(static_cast<std::uint32_t>(editPointStream_));
  return ReadPacketTimes(path);
}

// Keyframes have no points between them, hence the step and subdivisions of 0. An empty table
// gives E_INVALIDARG.
HRESULT CKVEditPointTable::SearchKeyframes(double time, double* result, int mode) const {
  if (keyframes_ == nullptr) return E_INVALIDARG;
  return SearchTable(keyframes_->times.data(), static_cast<std::uint32_t>(keyframes_->times.size()), 0, 0, time,
                     result, mode);
}

HRESULT CKVEditPointTable::SearchEditPoints(double time, double* result, int mode) const {
  if (editPoints_ == nullptr) return E_INVALIDARG;
  return SearchTable(editPoints_->times.data(), static_cast<std::uint32_t>(editPoints_->times.size()),
                     editPoints_->step, editPoints_->subdivisions, time, result, mode);
}

// Takes the last edit point at or before the time and cuts off its fraction, so 33.5 becomes 33.
// Without a table, or before the first point, the time itself is cut the same way.
std::uint32_t SnapToEditPoint(const CKVEditPointTable* table, double time) {
  double point = time;
  if (table != nullptr && table->HasEditPoints() &&
      table->SearchEditPoints(time, &point, kSearchAtOrBefore) == S_OK) {
    return static_cast<std::uint32_t>(point);
  }
  return static_cast<std::uint32_t>(time);
}

namespace {

// One adjacent search: from `time`, then once more from the point found when
// that point does not lie beyond the time in the asked direction.
template <class Search, class Convert>
std::uint32_t FindAdjacent(std::uint32_t time, int direction, Search search, Convert convert) {
  const int mode = direction == 0 ? kSearchPrevious : kSearchNext;
  double point = 0;
  if (search(static_cast<double>(time), &point, mode) != S_OK) return time;
  const std::uint32_t found = convert(point);
  // Converting can bring a point back onto the starting time. With points at 0, 33.5 and 67 and
  // time 33, the next point 33.5 becomes 33, so the search goes on from the exact 33.5 and finds
  // 67.
  if (direction == 0 ? found < time : found > time) return found;
  double further = 0;
  if (search(point, &further, mode) != S_OK) return time;
  return convert(further);
}

}  // namespace

// Direction 0 goes back and 1 goes forward; others return the time unchanged. The keyframe found
// is moved to the edit point at or before it, so with edit points every 250 a keyframe at 1100
// gives 1000.
std::uint32_t FindAdjacentKeyframe(const CKVEditPointTable* table, std::uint32_t time, int direction) {
  if (table == nullptr || !table->HasKeyframes() || (direction != 0 && direction != 1)) return time;
  return FindAdjacent(
      time, direction, [table](double t, double* r, int m) { return table->SearchKeyframes(t, r, m); },
      [table](double point) { return SnapToEditPoint(table, point); });
}

std::uint32_t FindAdjacentEditPoint(const CKVEditPointTable* table, std::uint32_t time, int direction) {
  if (table == nullptr || !table->HasEditPoints() || (direction != 0 && direction != 1)) return time;
  return FindAdjacent(
      time, direction, [table](double t, double* r, int m) { return table->SearchEditPoints(t, r, m); },
      [](double point) { return static_cast<std::uint32_t>(point); });
}

}  // namespace editor
