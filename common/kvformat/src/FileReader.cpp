#include "media/FileReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#include "media/ContentDescription.h"
#include "media/MediaProperties.h"
#include "media/OldAudioReader.h"
#include "media/PacketSpacing.h"

namespace editor {

bool CKVFileReader::IsMediaFormatFile(CBufferedFile& file) {
  const std::int64_t position = file.Tell();
  std::int32_t size = 4;
  const std::uint8_t* bytes = file.ReadAt(size, 0, 0);
  bool match = false;
  if (bytes != nullptr) {
    match = size == 4 && (ReadU32At(bytes) == FourCC(".KVF") || ReadU32At(bytes) == FourCC(".KVS"));
    file.Release(bytes);
  }
  file.ClearEnd();
  file.Seek(position, 0);
  return match;
}

const std::uint8_t* CKVFileReader::ReadChunkAt(std::int64_t start, std::uint32_t& size) {
  const std::uint8_t* sizeBytes = ReadChecked(4);
  if (sizeBytes == nullptr) return nullptr;
  size = ReadU32At(sizeBytes);
  file_->Release(sizeBytes);
  file_->Seek(start, 0);
  // A size is checked against the bytes really there before anything is read.
  if (size < CKVChunk::kHeaderSize || size > 0x7FFFFFFF) {
    SetStatus(KV_E_GENERIC);
    return nullptr;
  }
  if (start + std::int64_t(size) > file_->GetSize()) {
    SetStatus(KV_S_END_OF_DATA);
    return nullptr;
  }
  const std::uint8_t* chunk = ReadChecked(size);
  if (chunk == nullptr && status_ == KV_S_END_OF_DATA) file_->Seek(start, 0);
  return chunk;
}

HRESULT CKVFileReader::ReadHeaders() {
  hasProperties_ = hasContent_ = hasData_ = false;
  announcedStreams_ = 0;
  streamHeaders_.clear();
  dataPacketCount_ = packetsRead_ = firstPacketOffset_ = 0;
  hasIndex_ = false;
  indexOffset_ = 0;
  indexedPackets_.clear();
  fileRecords_.clear();
  recordsAscend_ = true;
  mergedLookup_ = false;
  seeks_.clear();
  moreData_ = true;

  const HRESULT walked = WalkHeaders();
  if (walked != S_OK) {
    headersValid_ = false;
    // A file cut inside its headers is damaged, not merely at its end.
    return SetStatus(walked == KV_S_END_OF_DATA ? KV_E_GENERIC : walked);
  }
  headersValid_ = true;
  for (StreamRecord& stream : streams_) {
    SeekRecord seek;
    seek.stream = stream.number;
    seeks_.push_back(seek);
    stream.indexStream = stream.number;
    stream.indexRecordCount = 0;
    stream.index.clear();
  }
  indexReady_ = true;

  const HRESULT indexed = skipIndex_ ? S_OK : ReadIndex();
  if (FAILED(indexed)) return SetStatus(indexed);
  file_->ClearError();
  file_->Seek(firstPacketOffset_, 0);
  packetsRead_ = 0;
  return SetStatus(S_OK);
}

HRESULT CKVFileReader::WalkHeaders() {
  file_->Seek(0, 0);
  const std::uint8_t* id = ReadChecked(4);
  if (id == nullptr) return status_;
  const std::uint32_t magic = ReadU32At(id);
  file_->Release(id);
  if (magic != FourCC(".KVF") && magic != FourCC(".KVS")) return KV_E_GENERIC;

  std::uint32_t size = 0;
  const std::uint8_t* chunk = ReadChunkAt(0, size);
  if (chunk == nullptr) return status_;
  accumulate_ = false;
  CKVFileHeader fileHeader;
  const HRESULT unpacked = fileHeader.Unpack(chunk, size);
  std::vector<std::uint8_t> copy(chunk, chunk + size);
  file_->Release(chunk);
  if (unpacked != S_OK) return KV_E_GENERIC;
  if (fileHeader.GetObjectVersion() > 1) return KV_E_VERSION;
  const std::uint32_t total = fileHeader.GetHeaderCount();
  HRESULT added = AddHeader(size, copy.data());
  if (added != S_OK) return added;

  for (std::uint32_t counter = 1; counter < total; ++counter) {
    const std::int64_t start = file_->Tell();
    id = ReadChecked(4);
    if (id == nullptr) return status_;
    const std::uint32_t chunkId = ReadU32At(id);
    file_->Release(id);
    if (chunkId == FourCC("DATA")) {
      if (hasData_) return KV_E_GENERIC;
      file_->Seek(start, 0);
      const std::uint8_t* bytes = ReadChecked(18);
      if (bytes == nullptr) return status_;
      copy.assign(bytes, bytes + 18);
      file_->Release(bytes);
      CKVDataHeader data;
      data.Unpack(copy.data(), 18);
      if (data.GetObjectVersion() != 0) return KV_E_VERSION;
      hasData_ = true;
      dataPacketCount_ = data.GetPacketCount();
      firstPacketOffset_ = static_cast<std::uint32_t>(file_->Tell());
      size = 18;
    } else {
      const bool known = chunkId == FourCC("PROP") || chunkId == FourCC("MDPR") || chunkId == FourCC("CONT");
      if (!known) return KV_E_GENERIC;
      if ((chunkId == FourCC("PROP") && hasProperties_) || (chunkId == FourCC("CONT") && hasContent_)) return KV_E_GENERIC;
      if (chunkId == FourCC("MDPR") && streamHeaders_.size() >= announcedStreams_) return KV_E_NULL_READ;
      chunk = ReadChunkAt(start, size);
      if (chunk == nullptr) return status_;
      copy.assign(chunk, chunk + size);
      file_->Release(chunk);
      const std::uint16_t version = ReadU16At(copy.data() + 8);
      if (chunkId == FourCC("PROP")) {
        CKVProperties props;
        if (props.Unpack(copy.data(), size) != S_OK) return KV_E_GENERIC;
        if (version != 0) return KV_E_VERSION;
        hasProperties_ = true;
        announcedStreams_ = props.GetStreamCount();
        hasIndex_ = props.GetIndexOffset() != 0;
        indexOffset_ = props.GetIndexOffset();
      } else if (chunkId == FourCC("MDPR")) {
        if (!CKVMediaProperties::IsComplete(copy.data(), size)) return KV_E_GENERIC;
        if (version != 0) return KV_E_VERSION;
        streamHeaders_.push_back(copy);
      } else {
        // Each text's length must lie within the chunk.
        ByteReader reader(copy.data(), size);
        bool fits = reader.Skip(CKVChunk::kHeaderSize);
        for (int i = 0; i < 4 && fits; ++i) {
          std::uint16_t length = 0;
          fits = reader.U16(length) && reader.Skip(length);
        }
        if (!fits) return KV_E_GENERIC;
        if (version != 0) return KV_E_VERSION;
        hasContent_ = true;
      }
    }
    added = AddHeader(size, copy.data());
    if (added != S_OK) return added;
  }
  // Without a data header, or with one that is not last, the set is damaged.
  if (!hasData_ || ReadU32At(headers_.back().bytes.data()) != FourCC("DATA")) return KV_E_GENERIC;
  return S_OK;
}

HRESULT CKVFileReader::ReadIndex() {
  indexComplete_ = true;
  if (!hasProperties_ || !hasIndex_ || streams_.empty()) return S_OK;
  indexComplete_ = false;
  fileRecords_.assign(streams_.size(), FileRecords());
  recordsAscend_ = true;
  mergedLookup_ = false;
  indexedPackets_.clear();
  const std::int64_t fileSize = file_->GetSize();
  std::uint32_t next = indexOffset_;
  // The chunks read so far, start to end: a link back into one would read it
  // again for another stream. Looked up by start, not walked: a file of
  // thousands of streams has as many chunks.
  std::map<std::int64_t, std::int64_t> visited;
  for (std::size_t slot = 0; slot < streams_.size(); ++slot) {
    if (slot > 0 && next == 0) break;
    if (next >= fileSize) {
      moreData_ = false;
      break;
    }
    if (const auto after = visited.upper_bound(next); after != visited.begin() && next < std::prev(after)->second) {
      return SetStatus(KV_E_GENERIC);
    }
    file_->Seek(next, 0);
    const std::uint8_t* bytes = ReadChecked(20);
    if (bytes == nullptr) {
      if (status_ == KV_S_END_OF_DATA) break;
      return status_;
    }
    CKVIndexHeader header;
    header.Unpack(bytes, 20);
    const bool isIndex = ReadU32At(bytes) == FourCC("INDX");
    const std::uint32_t chunkSize = ReadU32At(bytes + 4);
    file_->Release(bytes);
    if (!isIndex) return SetStatus(KV_E_GENERIC);
    if (header.GetObjectVersion() != 0) return KV_E_VERSION;
    // Chunks are written in the streams' order: the slot's own number is asked first.
    if (header.GetStreamNumber() != streams_[slot].number && FindStream(header.GetStreamNumber()) == nullptr) {
      return SetStatus(KV_E_GENERIC);
    }
    StreamRecord& stream = streams_[slot];
    SeekRecord& seek = seeks_[slot];
    // Records are counted against the bytes really there, and against the
    // chunk's own size: a count of 0 in a chunk sized for records is damage.
    const std::int64_t available = (fileSize - (next + 20)) / CKVIndexHeader::kRecordSize;
    if (header.GetRecordCount() > std::max<std::int64_t>(available, 0)) return SetStatus(KV_E_GENERIC);
    const std::uint32_t count = header.GetRecordCount();
    if (std::uint64_t{chunkSize} != 20 + std::uint64_t{count} * CKVIndexHeader::kRecordSize) {
      return SetStatus(KV_E_GENERIC);
    }
    visited.emplace(next, std::int64_t{next} + chunkSize);
    stream.index.clear();
    // Read in runs, so that a large index needs no buffer of its own size.
    constexpr std::uint32_t kRun = 4096;
    std::uint32_t latest = seek.lastIndexTime;
    bool ascend = true;
    std::int64_t previous = -1;
    // A lone stream's records, checked as they come, need no second pass.
    // Those of a file of several streams are checked together, in order of
    // offset (CheckIndexedPackets): checking them here as well cost a fifth
    // of the opening of a file with audio.
    const bool lone = streams_.size() == 1;
    PacketSpacing alone(firstPacketOffset_, DataEnd(), dataPacketCount_);
    bool spaced = true;
    for (std::uint32_t done = 0; done < count;) {
      const std::uint32_t run = std::min(count - done, kRun);
      const std::uint8_t* at = ReadChecked(run * CKVIndexHeader::kRecordSize);
      if (at == nullptr) return status_ == KV_S_END_OF_DATA ? KV_E_GENERIC : status_;
      const std::uint8_t* const records = at;
      std::uint32_t versions = 0;
      for (std::size_t left = run; left > 0;) {
        std::size_t piece = left;
        IndexRecord* record = stream.index.AppendRoom(piece);
        left -= piece;
        for (IndexRecord* const last = record + piece; record != last; ++record, at += CKVIndexHeader::kRecordSize) {
          record->version = ReadU16At(at);
          record->timestamp = ReadU32At(at + 2);
          record->offset = ReadU32At(at + 6);
          record->packet = ReadU32At(at + 10);
          versions |= record->version;
          latest = std::max(latest, record->timestamp);
          ascend = ascend && record->offset > previous;
          previous = record->offset;
          spaced = spaced && (!lone || alone.Follows(record->offset, record->packet));
        }
      }
      file_->Release(records);
      if (versions != 0) return KV_E_VERSION;
      done += run;
    }
    seek.lastIndexTime = latest;
    stream.indexRecordCount = static_cast<std::uint32_t>(stream.index.size());
    fileRecords_[slot] = {stream.indexRecordCount, spaced};
    recordsAscend_ = recordsAscend_ && ascend;
    stream.lastIndexTime = seek.lastIndexTime;
    next = header.GetNextIndexOffset();
    if (slot + 1 == streams_.size() || next == 0) indexComplete_ = true;
  }
  return CheckIndexedPackets() ? S_OK : SetStatus(KV_E_GENERIC);
}

std::uint32_t CKVFileReader::DataEnd() const {
  return hasIndex_ && indexOffset_ >= firstPacketOffset_ ? indexOffset_ : 0xFFFFFFFF;
}

bool CKVFileReader::CheckIndexedPackets() {
  PacketSpacing spacing(firstPacketOffset_, DataEnd(), dataPacketCount_);
  if (recordsAscend_ && fileRecords_.size() == 1) return fileRecords_[0].spaced;
  std::size_t withRecords = 0;
  for (const FileRecords& records : fileRecords_) withRecords += records.count != 0;
  // A packet is looked up in each stream's records apart while they are
  // few; with many, in one copy of them all by offset.
  mergedLookup_ = !recordsAscend_ || withRecords > kStreamsLookedUpApart;
  if (!recordsAscend_) {
    // Only a stream whose records do not rise with their offsets needs
    // the copy of them all, sorted.
    for (std::size_t slot = 0; slot < fileRecords_.size(); ++slot) {
      for (std::uint32_t at = 0; at < fileRecords_[slot].count; ++at) {
        const IndexRecord& record = streams_[slot].index[at];
        indexedPackets_.push_back({record.offset, record.packet, streams_[slot].number});
      }
    }
    std::sort(indexedPackets_.begin(), indexedPackets_.end());
    for (const IndexedPacket& record : indexedPackets_) {
      if (!spacing.Follows(record.offset, record.packet)) return false;
    }
    return true;
  }
  // Each stream's records rise: they are merged where they lie, a piece of
  // a run at a time (looking a record up by its number at every comparison
  // cost as much as the rest of the opening). Records of two streams on one
  // offset fail the spacing whichever comes first.
  struct Cursor {
    const IndexList* list;
    std::uint16_t stream;
    std::uint32_t next;  // the record after this piece
    std::uint32_t count;
    const IndexRecord* at = nullptr;
    const IndexRecord* end = nullptr;
    bool NextPiece() {
      if (next >= count) return false;
      std::size_t piece = 0;
      at = list->Piece(next, piece);
      piece = std::min<std::size_t>(piece, count - next);
      end = at + piece;
      next += static_cast<std::uint32_t>(piece);
      return true;
    }
  };
  std::vector<Cursor> cursors;
  for (std::size_t slot = 0; slot < fileRecords_.size(); ++slot) {
    const IndexList& index = streams_[slot].index;
    Cursor cursor{&index, streams_[slot].number, 0,
                  std::min<std::uint32_t>(fileRecords_[slot].count, static_cast<std::uint32_t>(index.size()))};
    if (cursor.NextPiece()) cursors.push_back(cursor);
  }
  // Without the copy, nothing is done per record beyond the check: a test
  // of mergedLookup_ at each record kept the walk out of registers.
  if (!mergedLookup_) return FollowInOffsetOrder(spacing, std::move(cursors), [](const Cursor&, const IndexRecord&) {});
  return FollowInOffsetOrder(spacing, std::move(cursors), [this](const Cursor& cursor, const IndexRecord& record) {
    indexedPackets_.push_back({record.offset, record.packet, cursor.stream});
  });
}

// Whether the packet at `offset`, `bytes` long, numbered `number` and of
// `stream`, agrees with the index: a record at its offset is of its stream
// and names its number, and none points inside it. Once checked, no two
// records share an offset.
bool CKVFileReader::AgreesWithIndex(std::uint32_t offset, std::uint32_t bytes, std::uint32_t number,
                                    std::uint16_t stream) const {
  const std::uint64_t end = std::uint64_t{offset} + bytes;
  if (mergedLookup_) {
    const auto found = std::lower_bound(indexedPackets_.begin(), indexedPackets_.end(), IndexedPacket{offset, 0, 0});
    if (found == indexedPackets_.end()) return true;
    if (found->offset == offset) {
      if (found->packet != number || found->stream != stream) return false;
      const auto after = found + 1;
      return after == indexedPackets_.end() || after->offset >= end;
    }
    return found->offset >= end;
  }
  // Bounded by what is there now: a stream's header may have been dropped
  // or its index cleared since.
  for (std::size_t slot = 0; slot < std::min(fileRecords_.size(), streams_.size()); ++slot) {
    const IndexList& index = streams_[slot].index;
    const std::uint32_t count = std::min<std::uint32_t>(fileRecords_[slot].count, static_cast<std::uint32_t>(index.size()));
    // The stream's first record at or after the offset.
    std::uint32_t low = 0;
    for (std::uint32_t high = count; low < high;) {
      const std::uint32_t middle = low + (high - low) / 2;
      if (index[middle].offset < offset) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    if (low == count) continue;
    if (index[low].offset == offset) {
      if (index[low].packet != number || streams_[slot].number != stream) return false;
      if (low + 1 < count && index[low + 1].offset < end) return false;
    } else if (index[low].offset < end) {
      return false;
    }
  }
  return true;
}

const std::uint8_t* CKVFileReader::ReadPacket(PacketInfo& info, std::uint32_t& length, std::uint32_t& offset) {
  if (packetsRead_ >= dataPacketCount_) return nullptr;
  offset = static_cast<std::uint32_t>(file_->Tell());
  lastPacketOffset_ = offset;
  const std::uint8_t* header = ReadChecked(kPacketHeaderSize);
  if (header == nullptr) {
    moreData_ = false;
    return nullptr;
  }
  const std::uint16_t version = ReadU16At(header);
  const std::uint16_t packetLength = ReadU16At(header + 2);
  info.streamNumber = ReadU16At(header + 4);
  info.timestamp = ReadU32At(header + 6);
  info.flags = ReadU16At(header + 10);
  info.sequence = 0;
  file_->Release(header);
  if (version != 0) {
    SetStatus(KV_E_VERSION);
    return nullptr;
  }
  // A packet running into the index, or one the index numbers otherwise, is damage.
  if (packetLength < kPacketHeaderSize || std::uint64_t{offset} + packetLength > DataEnd() ||
      !AgreesWithIndex(offset, packetLength, packetsRead_, info.streamNumber)) {
    SetStatus(KV_E_GENERIC);
    return nullptr;
  }
  length = packetLength - kPacketHeaderSize;
  if (length == 0) return kEmptyPayload;
  const std::uint8_t* payload = ReadChecked(length);
  if (payload == nullptr) {
    moreData_ = false;
    file_->Seek(offset, 0);
  }
  return payload;
}

void CKVFileReader::ReleasePacket(const std::uint8_t* payload) {
  if (payload != kEmptyPayload) CKVStreamReader::ReleasePacket(payload);
}

CKVFileReader::SeekRecord* CKVFileReader::FindSeekRecord(std::uint16_t stream) {
  for (SeekRecord& seek : seeks_) {
    if (seek.stream == stream) return &seek;
  }
  return nullptr;
}

const std::uint8_t* CKVFileReader::GetNextPacket(PacketInfo& info, std::uint32_t& length) {
  for (;;) {
    if (!headersValid_ && (Reload() != S_OK || !headersValid_)) return nullptr;
    std::uint32_t offset = 0;
    const std::uint8_t* payload = ReadPacket(info, length, offset);
    if (payload == nullptr) return nullptr;
    ++packetsRead_;
    if (seekPending_ && !moreData_) {
      // The end was met before: finish the index up to the target, then seek.
      for (SeekRecord& seek : seeks_) seek.passedTarget = false;
      for (;;) {
        AddIndexEntry(info, offset, packetsRead_ - 1, length);
        if (info.timestamp > pendingTime_) {
          if (SeekRecord* seek = FindSeekRecord(info.streamNumber)) seek->passedTarget = true;
        }
        const bool all = std::all_of(seeks_.begin(), seeks_.end(), [](const SeekRecord& s) { return s.passedTarget; });
        ReleasePacket(payload);
        if (all) break;
        payload = ReadPacket(info, length, offset);
        if (payload == nullptr) break;
        ++packetsRead_;
      }
      std::uint32_t actual = 0;
      if (Seek(pendingTime_, actual) != S_OK || seekPending_) {
        SetStatus(KV_S_END_OF_DATA);
        return nullptr;
      }
      payload = ReadPacket(info, length, offset);
      if (payload == nullptr) {
        SetStatus(KV_S_END_OF_DATA);
        return nullptr;
      }
      ++packetsRead_;
    }
    if (!moreData_ && FAILED(AddIndexEntry(info, offset, packetsRead_ - 1, length))) {
      ReleasePacket(payload);
      return nullptr;
    }
    lastPacketTime_ = info.timestamp;
    SeekRecord* seek = FindSeekRecord(info.streamNumber);
    // A packet of a stream the headers do not describe cannot be handed on.
    if (seek == nullptr) {
      ReleasePacket(payload);
      SetStatus(KV_E_NULL_READ);
      return nullptr;
    }
    if (seek->skip) {
      if (offset != seek->candidateOffset) {
        ReleasePacket(payload);
        continue;
      }
      seek->skip = false;
    }
    info.sequence = seek->sequence++;
    seek->lastTime = info.timestamp;
    return payload;
  }
}

bool CKVFileReader::StreamHoldsNoSeek(std::uint16_t stream) const {
  for (const auto& header : streamHeaders_) {
    CKVMediaProperties mdpr;
    mdpr.Unpack(header.data(), static_cast<std::uint32_t>(header.size()));
    if (mdpr.GetStreamNumber() != stream) continue;
    return mdpr.Get(CKVMediaProperties::kAvgBitRate) == 0 && mdpr.Get(CKVMediaProperties::kPreroll) == 0 &&
           mdpr.Get(CKVMediaProperties::kDuration) == 0;
  }
  return true;
}

HRESULT CKVFileReader::Seek(std::uint32_t time, std::uint32_t& actual) {
  const std::uint32_t notedPackets = packetsRead_;
  const std::int64_t notedPosition = file_->Tell();
  if (!headersValid_ && (Reload() != S_OK || !headersValid_)) {
    seekPending_ = true;
    pendingTime_ = time;
    actual = time;
    return S_OK;
  }
  seekPending_ = false;
  const std::uint32_t target = time;
  std::uint32_t best = 0xFFFFFFFF;

  for (std::size_t slot = 0; slot < seeks_.size(); ++slot) {
    SeekRecord& seek = seeks_[slot];
    seek.candidateTime = seek.candidateOffset = 0xFFFFFFFF;
    seek.candidateValid = false;
    seek.indexOffset = seek.indexTime = 0;
    seek.skip = seek.passedTarget = seek.done = false;
    const IndexList& index = streams_[slot].index;
    if (index.empty()) {
      if (StreamHoldsNoSeek(seek.stream)) {
        seek.done = true;
      } else {
        best = 0xFFFFFFFF;
      }
      continue;
    }
    const IndexRecord* chosen = nullptr;
    std::uint32_t smallest = 0xFFFFFFFF;
    for (const IndexRecord& record : index) {
      const std::uint32_t distance = record.timestamp > target ? record.timestamp - target : target - record.timestamp;
      if (record.timestamp > target) {
        if (&record == &index.front()) {
          seek.candidateTime = seek.indexTime = record.timestamp;
          seek.candidateOffset = seek.indexOffset = record.offset;
          seek.candidatePacket = seek.indexPacket = record.packet;
          seek.candidateValid = true;
        }
        break;
      }
      if (distance >= smallest) break;
      smallest = distance;
      chosen = &record;
    }
    if (chosen == nullptr) continue;
    seek.indexOffset = chosen->offset;
    seek.indexTime = chosen->timestamp;
    seek.indexPacket = chosen->packet;
    if (chosen->offset < best) {
      best = chosen->offset;
      packetsRead_ = chosen->packet;
    }
    if (chosen->timestamp < seek.candidateTime) {
      seek.candidateTime = chosen->timestamp;
      seek.candidateOffset = chosen->offset;
      seek.candidatePacket = chosen->packet;
      seek.candidateValid = true;
    }
  }
  if (best == 0xFFFFFFFF) {
    file_->Seek(firstPacketOffset_, 0);
    packetsRead_ = 0;
  } else {
    file_->Seek(best, 0);
  }

  HRESULT result = S_OK;
  for (;;) {
    if (std::all_of(seeks_.begin(), seeks_.end(), [](const SeekRecord& s) { return s.done; })) break;
    PacketInfo info;
    std::uint32_t length = 0, offset = 0;
    const std::uint8_t* payload = ReadPacket(info, length, offset);
    if (payload == nullptr) {
      if (FAILED(status_)) {
        result = status_;
      } else if (!moreData_) {
        seekPending_ = true;
        pendingTime_ = time;
      }
      break;
    }
    ++packetsRead_;
    ReleasePacket(payload);
    SeekRecord* seek = FindSeekRecord(info.streamNumber);
    if (seek == nullptr) {
      result = KV_E_NULL_READ;
      break;
    }
    if (seek->done) continue;
    if (info.timestamp <= target) {
      if ((info.flags & kKeyframe) && (info.timestamp > seek->candidateTime || !seek->candidateValid)) {
        seek->candidateTime = info.timestamp;
        seek->candidateOffset = offset;
        seek->candidatePacket = packetsRead_ - 1;
        seek->candidateValid = true;
      }
    } else {
      seek->done = true;
    }
  }
  if (result != S_OK) return SetStatus(result);

  if (!seekPending_) {
    const SeekRecord* first = nullptr;
    for (SeekRecord& seek : seeks_) {
      seek.skip = seek.candidateValid;
      if (seek.candidateValid && (first == nullptr || seek.candidateOffset < first->candidateOffset)) first = &seek;
    }
    if (first != nullptr) {
      file_->Seek(first->candidateOffset, 0);
      packetsRead_ = first->candidatePacket;
    } else {
      file_->Seek(notedPosition, 0);
      packetsRead_ = notedPackets;
    }
  }
  actual = time;
  return SetStatus(S_OK);
}

bool IsRegularFile(const char* path) {
  if (path == nullptr) return false;
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return disk;
}

std::unique_ptr<CKVStreamReader> OpenMediaFile(const char* path, bool headersOnly, std::uint32_t blockSize) {
  if (path == nullptr) return nullptr;
  // Asked of the open file: a second open just to ask costs as much as
  // reading the headers.
  auto file = std::make_unique<CBufferedFile>(path, 0x8000, 0, blockSize);
  if (!file->IsOpen() || !file->IsDiskFile()) return nullptr;
  // The old-audio magic is asked first, whatever follows it.
  std::unique_ptr<CKVStreamReader> reader;
  if (CTAFileReader::IsOldAudioFile(*file)) {
    reader = std::make_unique<CTAFileReader>(std::move(file));
  } else if (CKVFileReader::IsMediaFormatFile(*file)) {
    auto mediaFile = std::make_unique<CKVFileReader>(std::move(file));
    if (headersOnly) mediaFile->SkipIndex();
    reader = std::move(mediaFile);
  } else {
    return nullptr;
  }
  if (reader->Init() != S_OK) return nullptr;
  return reader;
}

}  // namespace editor
