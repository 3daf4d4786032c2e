/*
 * Manages the headers of a media file, its stream records and the writing of its packets.
 * Initialising sets up three fixed headers, with the data header last; AddHeader puts stream and
 * content headers before it and, when accumulating, adds their figures into the file and
 * properties headers. WriteHeaders must come before packets, because it records the data offset
 * and opens the index for use. WritePacketEx then writes each packet, adds keyframes to the index
 * and updates the stream's totals and its RateModel. The read helpers turn short reads and file
 * errors into status codes, and CKVFileWriter::Create opens and initialises a writer.
 */
#include "media/StreamReader.h"

#include <algorithm>
#include <cstring>

#include "media/ChunkFactory.h"
#include "media/MediaProperties.h"

namespace editor {

namespace {

// The stored MIME type (no terminator) equals the literal exactly.
bool MimeIs(const std::string& stored, const char* literal) { return !stored.empty() && stored == literal; }

bool IsAudioMime(const std::string& mime) {
  return MimeIs(mime, "audio/x-qv-taviaudio") || MimeIs(mime, "audio/x-qv-taviaudio-encrypted");
}

// The chunk reports its size first, so the vector is exactly as long as what gets packed.
std::vector<std::uint8_t> PackedBytes(CKVChunk& chunk) {
  std::vector<std::uint8_t> bytes(chunk.GetSize());
  chunk.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

}  // namespace

bool IsImageMapMime(const std::string& mime) {
  return MimeIs(mime, "application/x-qv-imagemap") || MimeIs(mime, "application/x-qv-imagemap-encrypted");
}

// Rate model.

void RateModel::Init(std::uint32_t streamRate, bool isVariable) {
  *this = RateModel();
  rate = streamRate;
  variable = isVariable;
  // Turns bits per second into bytes per millisecond, dividing by 8 and by 1000: 64000 becomes 8.
  bytesPerMs = streamRate * 0.000125;
}

// Models a buffer that each packet fills by its size and that drains at the stream rate between
// timestamps. At 8 bytes per ms, 1000 bytes at time 0 and 1000 more at 100 raise the level to
// 1000, then by 1000 - 800 to 1200, which becomes the maximum.
void RateModel::Feed(std::uint32_t time, std::uint32_t size) {
  // A variable stream counts time from its first packet, so a late start isn't taken for a long
  // gap.
  if (packets == 0 && variable) lastTime = time;
  // Signed 64-bit arithmetic keeps a timestamp that goes back negative instead of wrapping. Such a
  // step adds no time and drains nothing.
  const std::int64_t step = std::int64_t(time) - lastTime;
  if (step > 0) totalTime += step;
  largest = std::max(largest, size);
  totalBytes += size;
  ++packets;
  lastTime = time;
  const double drain = size - std::max<std::int64_t>(step, 0) * bytesPerMs;
  if (step > 0) maxInstant = std::max(maxInstant, double(size) / double(step));
  levelA += drain;
  levelB += drain;
  // Level B never drops below empty. Level A does so for a fixed rate, and its lowest point is
  // kept as the underrun.
  if (levelB < 0) levelB = 0;
  if (variable && levelA < 0) levelA = 0;
  maxA = std::max(maxA, levelA);
  maxB = std::max(maxB, levelB);
  maxUnderrun = std::max(maxUnderrun, -levelA);
}

// Gives the milliseconds needed to deliver this many bytes, rounded: 1200 at 8 bytes per ms is
// 150. With no rate but a positive level the largest value stands for no possible answer.
std::uint32_t RateModel::PrerollFrom(double level) const {
  if (level <= 0) return 0;
  if (bytesPerMs > 0) return static_cast<std::uint32_t>(level / bytesPerMs + 0.5);
  return 0xFFFFFFFF;
}

// Stands in for a rate when no time has passed and a division is impossible: 0 if the highest
// level A covers all bytes, else the largest value.
std::uint32_t RateModel::WithoutTime() const {
  return totalBytes <= static_cast<std::uint64_t>(maxA + 0.5) ? 0 : 0xFFFFFFFF;
}

std::uint32_t RateModel::AverageRate(std::uint64_t time) const {
  if (time == 0) return WithoutTime();
  // Bytes per millisecond times 8000 is bits per second, so 8000 bytes in 1000 ms give 64000. The
  // cap keeps the conversion to 32 bits in range.
  return static_cast<std::uint32_t>(std::min(double(totalBytes) * 8000.0 / double(time) + 0.5, 4294967295.0));
}

std::uint32_t RateModel::PeakRate() const {
  if (totalTime == 0) return WithoutTime();
  return static_cast<std::uint32_t>(std::min(maxInstant * 8000.0 + 0.5, 4294967295.0));
}

// Header set.

CKVStreamReader::CKVStreamReader(std::unique_ptr<CBufferedFile> file) : file_(std::move(file)) {
  if (file_) path_ = file_->GetName();
}

CKVStreamReader::~CKVStreamReader() = default;

void CKVStreamReader::FreeAll() {
  headers_.clear();
  streams_.clear();
  contentIndex_ = 0;
  audioMarked_ = imageMapMarked_ = false;
  audioByteRate_ = 0;
  indexReady_ = false;
  storedContent_.clear();
  storedStreams_.clear();
}

void CKVStreamReader::RepackSynthesized(std::uint32_t index) {
  // Both arms are cast to the base class because the conditional needs one common type.
  CKVChunk& chunk = index == 0 ? static_cast<CKVChunk&>(fileHeader_) : static_cast<CKVChunk&>(properties_);
  if (index < headers_.size()) headers_[index].bytes = PackedBytes(chunk);
}

// Fills the slots AddHeader counts on: file header at 0, properties at 1 and data header last. The
// packet totals start again, and -1 as last indexed packet lets packet 0 into the index.
HRESULT CKVStreamReader::InitHeaders() {
  FreeAll();
  fileHeader_.ResetAll();
  fileHeader_.SetFileVersion(fileVersion_);
  fileHeader_.SetHeaderCount(3);
  properties_.ResetAll();
  dataHeader_.ResetAll();
  headers_.resize(3);
  headers_[0].bytes = PackedBytes(fileHeader_);
  headers_[1].bytes = PackedBytes(properties_);
  headers_[2].bytes = PackedBytes(dataHeader_);
  packetCount_ = payloadTotal_ = largestPayload_ = largestEnd_ = 0;
  lastIndexedPacket_ = -1;
  return SetStatus(S_OK);
}

HRESULT CKVStreamReader::Init() {
  HRESULT result = InitHeaders();
  if (result == S_OK) result = ReadHeaders();
  return SetStatus(result);
}

HRESULT CKVStreamReader::Reload() {
  FreeAll();
  return Init();
}

// Places one packed header by its identifier. The single headers have fixed slots, while stream,
// content and .KVS headers are added to the list. The bytes are copied, so the caller keeps its
// buffer.
HRESULT CKVStreamReader::AddHeader(std::uint32_t size, const std::uint8_t* bytes) {
  if (bytes == nullptr) return KV_E_GENERIC;
  if (size == 0 || size < CKVChunk::kHeaderSize) return SetStatus(KV_E_GENERIC);
  const std::uint32_t id = ReadU32At(bytes);
  const std::uint32_t count = GetHeaderCount();
  std::uint32_t target = 0;
  switch (id) {
    case FourCC(".KVF"): target = 0; break;
    case FourCC("PROP"): target = 1; break;
    case FourCC("DATA"): target = count - 1; break;
    case FourCC(".KVS"):
    case FourCC("CONT"):
    case FourCC("MDPR"): target = count; break;
    default: return SetStatus(KV_E_GENERIC);
  }
  // Checked before anything is stored, so a damaged stream header leaves the set as it was.
  if (id == FourCC("MDPR") && !CKVMediaProperties::IsComplete(bytes, size)) return SetStatus(KV_E_GENERIC);

  HeaderRecord record;
  record.bytes.assign(bytes, bytes + size);
  std::uint32_t placed = target;
  if (target < count) {
    // When accumulating, the fixed headers are the ones built here, and an incoming one must not
    // overwrite them.
    if (!accumulate_) headers_[target] = std::move(record);
  } else {
    // Before the last record, so the data header always stays last: the data
    // header moves one on, not every header (a file of thousands of streams
    // moved them all at each).
    placed = count - 1;
    headers_.push_back(std::move(record));
    // Adding a stream to file, properties and data gives count 3 and placed 2; after the swap the
    // stream is at 2 and the data header at 3. Earlier records keep their places, so the header
    // indexes in the stream records stay right.
    std::swap(headers_[placed], headers_.back());
    if (contentIndex_ >= placed && contentIndex_ != 0) ++contentIndex_;
    if (accumulate_) {
      fileHeader_.SetHeaderCount(fileHeader_.GetHeaderCount() + 1);
      RepackSynthesized(0);
    }
  }

  if (id == FourCC("CONT")) {
    // Index 0 means no content header, which is unambiguous since slot 0 belongs to the file
    // header.
    contentIndex_ = placed;
    return SetStatus(S_OK);
  }
  if (id == FourCC("PROP") && accumulate_) {
    CKVProperties added;
    if (added.Unpack(bytes, size) == S_OK && added.GetObjectVersion() == 0) {
      // Only the flags are merged; rates, sizes and times are summed up from the stream headers
      // instead.
      properties_.SetFlags(properties_.GetFlags() | added.GetFlags());
      RepackSynthesized(1);
    }
    return SetStatus(S_OK);
  }
  if (id != FourCC("MDPR")) return SetStatus(S_OK);

  CKVMediaProperties stream;
  stream.Unpack(bytes, size);
  std::uint32_t maxRate = 0, avgRate = 0;
  if (stream.GetObjectVersion() == 0 && accumulate_) {
    maxRate = stream.Get(CKVMediaProperties::kMaxBitRate);
    avgRate = stream.Get(CKVMediaProperties::kAvgBitRate);
    // Rates add up because the streams share the file's bandwidth, while sizes, preroll and
    // duration take the largest stream's value.
    properties_.SetMaxBitRate(properties_.GetMaxBitRate() + maxRate);
    properties_.SetAvgBitRate(properties_.GetAvgBitRate() + avgRate);
    properties_.SetMaxPacketSize(std::max(properties_.GetMaxPacketSize(), stream.Get(CKVMediaProperties::kMaxPacketSize)));
    properties_.SetAvgPacketSize(std::max(properties_.GetAvgPacketSize(), stream.Get(CKVMediaProperties::kAvgPacketSize)));
    properties_.SetPreroll(std::max(properties_.GetPreroll(), stream.Get(CKVMediaProperties::kPreroll)));
    properties_.SetDuration(std::max(properties_.GetDuration(), stream.Get(CKVMediaProperties::kDuration)));
    const std::string& mime = stream.GetMimeTypeBytes();
    if (IsAudioMime(mime)) {
      audioMarked_ = true;
      audioStream_ = stream.GetStreamNumber();
      const auto& data = stream.GetTypeSpecificData();
      std::unique_ptr<CTATypeHeader> header(CreateTypeHeader(data.data(), static_cast<std::uint32_t>(data.size())));
      // Used later as bytes per second. Without a type header the highest bit rate serves, so
      // 64000 bits give 8000 bytes. A further audio stream replaces the mark and this rate.
      audioByteRate_ = header ? header->GetByteRate() / 60 : maxRate / 8;
    } else if (IsImageMapMime(mime)) {
      imageMapMarked_ = true;
      imageMapStream_ = stream.GetStreamNumber();
    }
    properties_.SetStreamCount(static_cast<std::uint16_t>(properties_.GetStreamCount() + 1));
    RepackSynthesized(1);
  }
  StreamRecord record2;
  record2.number = stream.GetStreamNumber();
  record2.headerIndex = placed;
  // Both rates are also 0 when not accumulating or when the stream header has another version. The
  // model then gets the highest rate and counts as variable. Otherwise the larger rate is used,
  // and unequal rates, such as 64000 and 48000, mean variable.
  const bool noRate = maxRate == 0 && avgRate == 0;
  record2.rate.Init(noRate ? 0xFFFFFFFF : std::max(maxRate, avgRate), noRate || maxRate != avgRate);
  streams_.push_back(std::move(record2));
  return SetStatus(S_OK);
}

// Loads the headers first if they aren't valid yet. The pointer leads into the stored record, so
// it holds only until the headers change; on failure it is null and the size 0.
const std::uint8_t* CKVStreamReader::GetHeader(std::uint32_t index, std::uint32_t& size) {
  size = 0;
  if (!headersValid_ && (Reload() != S_OK || !headersValid_)) return nullptr;
  if (index >= headers_.size() || headers_[index].bytes.empty()) {
    SetStatus(KV_E_GENERIC);
    return nullptr;
  }
  size = static_cast<std::uint32_t>(headers_[index].bytes.size());
  return headers_[index].bytes.data();
}

const std::uint8_t* CKVStreamReader::GetStreamHeader(std::uint32_t index, std::uint32_t& size) {
  size = 0;
  if (!headersValid_ && (Reload() != S_OK || !headersValid_)) return nullptr;
  if (index >= streams_.size()) {
    SetStatus(KV_E_GENERIC);
    return nullptr;
  }
  return GetHeader(streams_[index].headerIndex, size);
}

const std::uint8_t* CKVStreamReader::GetPropertiesHeader(std::uint32_t& size) { return GetHeader(1, size); }

std::uint16_t CKVStreamReader::GetPropertiesFlags() const {
  if (headers_.size() < 2) return 0;
  CKVProperties props;
  const auto& bytes = headers_[1].bytes;
  return props.Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size())) == S_OK ? props.GetFlags() : 0;
}

// Can only add flags, as the new ones are combined with those present: 1 and then 2 leave 3.
void CKVStreamReader::SetPropertiesFlags(std::uint16_t flags) {
  if (headers_.size() < 2) return;
  CKVProperties props;
  auto& bytes = headers_[1].bytes;
  if (props.Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != S_OK) return;
  props.SetFlags(props.GetFlags() | flags);
  props.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  // Keeps the accumulated object in step, or the next repacking would bring back the old flags.
  if (accumulate_) properties_.SetFlags(props.GetFlags());
}

std::uint32_t CKVStreamReader::GetStreamByteCount(std::uint16_t stream) const {
  for (const StreamRecord& record : streams_) {
    if (record.number == stream) return record.bytes;
  }
  return 0;
}

void CKVStreamReader::ReleasePacket(const std::uint8_t* payload) {
  if (payload != nullptr) file_->Release(payload);
}

// Lower versions are refused. InitHeaders puts the value into the file header, so a raise shows up
// only when that runs afterwards.
HRESULT CKVStreamReader::RaiseFileVersion(std::uint32_t version) {
  if (version < fileVersion_) return E_FAIL;
  fileVersion_ = version;
  return S_OK;
}

CKVStreamReader::StreamRecord* CKVStreamReader::FindStream(std::uint16_t number) {
  for (StreamRecord& record : streams_) {
    if (record.number == number) return &record;
  }
  return nullptr;
}

// Takes a position in the stream list, not a stream number.
const IndexList* CKVStreamReader::GetIndex(std::uint16_t slot) const {
  return slot < streams_.size() ? &streams_[slot].index : nullptr;
}

// Reading.

HRESULT CKVStreamReader::CheckRead(const std::uint8_t* bytes, std::int32_t wanted, std::int32_t got) {
  if (bytes == nullptr) {
    file_->ClearEnd();
    moreData_ = false;
    // Null is a success when nothing was asked for. Otherwise the file's error state decides
    // between plain end of data and a failed read.
    return SetStatus(wanted == 0 ? S_OK : (file_->GetLastError() == 0 ? KV_S_END_OF_DATA : KV_E_NULL_READ));
  }
  if (got != wanted) {
    file_->Release(bytes);
    // Goes back over the partial bytes, so the position is again where the read began and it can
    // be tried later.
    file_->Seek(-got, 1);
    file_->ClearEnd();
    moreData_ = false;
    return SetStatus(KV_S_END_OF_DATA);
  }
  return SetStatus(S_OK);
}

const std::uint8_t* CKVStreamReader::ReadChecked(std::uint32_t wanted) {
  // A size beyond the signed 32-bit range can't be passed to the file, so it counts as end of data
  // without a read.
  if (wanted > 0x7FFFFFFF) {
    SetStatus(KV_S_END_OF_DATA);
    return nullptr;
  }
  std::int32_t got = static_cast<std::int32_t>(wanted);
  const std::uint8_t* bytes = file_->Fill(got);
  if (bytes == nullptr && file_->AtEnd()) got = 0;
  return CheckRead(bytes, static_cast<std::int32_t>(wanted), got) == S_OK ? bytes : nullptr;
}

// Writing.

HRESULT CKVStreamReader::WriteBytes(const void* bytes, std::uint32_t length) { return WriteJoined(bytes, length, nullptr, 0); }

// Puts both parts into one reserved area and commits them together, so a packet header and its
// payload go out as one piece. A part of length 0 may be null.
HRESULT CKVStreamReader::WriteJoined(const void* head, std::uint32_t headLength, const void* tail, std::uint32_t tailLength) {
  std::int32_t size = static_cast<std::int32_t>(headLength + tailLength);
  std::uint8_t* room = file_->Reserve(size);
  // A recorded file error means the write failed; with none, the room itself couldn't be had.
  if (room == nullptr) return file_->GetLastError() != 0 ? SetStatus(E_FAIL) : SetStatus(E_OUTOFMEMORY);
  if (headLength != 0) std::memcpy(room, head, headLength);
  if (tailLength != 0) std::memcpy(room + headLength, tail, tailLength);
  return file_->Commit(room) == 0 ? S_OK : SetStatus(E_FAIL);
}

HRESULT CKVStreamReader::SeekOutput(std::uint32_t offset, int origin) {
  return file_->SeekWrite(offset, origin) < 0 ? SetStatus(E_FAIL) : S_OK;
}

std::uint32_t CKVStreamReader::TellOutput() const { return static_cast<std::uint32_t>(file_->TellWrite()); }

// Writes the headers from the start of the file, notes where each one lands, then writes the
// properties header a second time. That is needed because the data offset it holds is known only
// once the data header has its place.
HRESULT CKVStreamReader::WriteHeaders() {
  audioTime_ = audioBytes_ = 0;
  HRESULT result = SeekOutput(0);
  for (HeaderRecord& record : headers_) {
    if (FAILED(result)) return SetStatus(result);
    record.offset = TellOutput();
    if (record.bytes.size() >= 4 && ReadU32At(record.bytes.data()) == FourCC("DATA")) dataOffset_ = record.offset;
    result = WriteBytes(record.bytes.data(), static_cast<std::uint32_t>(record.bytes.size()));
  }
  if (FAILED(result)) return SetStatus(result);
  for (StreamRecord& stream : streams_) {
    // AddIndexEntry looks streams up by this number, so it has to be set before the first packet.
    stream.indexStream = stream.number;
    stream.indexRecordCount = 0;
    stream.indexNext = 0;
    stream.index.clear();
  }
  indexRecords_ = 0;
  indexReady_ = true;
  const std::uint32_t position = TellOutput();
  if (headers_.size() > 1) {
    CKVProperties props;
    auto& bytes = headers_[1].bytes;
    props.Unpack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    props.SetDataOffset(dataOffset_);
    props.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (accumulate_) properties_.SetDataOffset(dataOffset_);
    result = SeekOutput(headers_[1].offset);
    if (SUCCEEDED(result)) result = WriteBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // Returns to the end of the headers; otherwise the first packet would overwrite what follows
    // the properties.
    if (SUCCEEDED(result)) result = SeekOutput(position);
  }
  return SetStatus(result);
}

// Works out the packet's end time, sets its flags, checks the size limit, indexes it if it is a
// keyframe, then writes it and updates the totals. The info's flags may be changed for the caller
// too.
HRESULT CKVStreamReader::WritePacketEx(PacketInfo& info, const std::uint8_t* bytes, std::uint32_t length, std::uint32_t user) {
  if (length > kMaxPayload || (bytes == nullptr && length != 0)) return SetStatus(E_INVALIDARG);
  std::uint32_t endTime = info.timestamp;
  if (IsAudioStream(info.streamNumber)) {
    if (info.timestamp != audioTime_) {
      audioTime_ = info.timestamp;
      audioBytes_ = 0;
    }
    // Audio packets with the same timestamp follow each other in time, so their bytes are summed.
    // At 8000 bytes per second two packets of 400 bytes at 1000 end at 1050 and 1100.
    audioBytes_ += length;
    // Without a byte rate the end time stays the timestamp.
    if (audioByteRate_ != 0) endTime = info.timestamp + static_cast<std::uint32_t>(std::uint64_t(audioBytes_) * 1000 / audioByteRate_);
  } else if (imageMapMarked_ && imageMapStream_ == info.streamNumber && length >= 12) {
    endTime = ReadU32At(bytes + 8);
  }
  StreamRecord* stream = FindStream(info.streamNumber);
  if (stream == nullptr) return SetStatus(KV_E_NULL_READ);
  // Must come before the keyframe test below, so that a stream's first packet is indexed whatever
  // its flags said.
  if (stream->firstPending) {
    info.flags |= kKeyframe;
    stream->firstPending = false;
  }
  // Packets after the end are dropped and still report success.
  if (stream->ended) return S_OK;
  if (info.flags & kEndOfStream) {
    stream->ended = true;
    // An empty end packet only updates times and isn't written. One with a payload goes on and is
    // stored like the others.
    if (bytes == nullptr || length == 0) {
      stream->user = user;
      stream->largestEnd = std::max(stream->largestEnd, endTime);
      largestEnd_ = std::max(largestEnd_, endTime);
      return S_OK;
    }
  }
  const bool keyframe = (info.flags & kKeyframe) != 0;
  // Counts the room the index will take, one chunk header per stream and one record per entry,
  // including the one this packet may add. The file with its index thus stays within the limit,
  // and a packet that doesn't fit is refused before a byte is written.
  const std::uint64_t indexEnd = kIndexChunkHeaderSize * std::uint64_t{streams_.size()} +
                                 CKVIndexHeader::kRecordSize * (indexRecords_ + (keyframe ? 1 : 0));
  if (std::uint64_t(file_->TellWrite()) + kPacketHeaderSize + length + indexEnd > kMaxFileSize) {
    return SetStatus(KV_E_TOO_LARGE);
  }
  if (keyframe) {
    // Called before the write, while the output position is still the packet's start. Length 0 is
    // passed because the payload is counted further down and would otherwise be added twice.
    const HRESULT indexed = AddIndexEntry(info, TellOutput(), packetCount_, 0);
    if (FAILED(indexed)) return SetStatus(indexed);
  }
  std::uint8_t header[kPacketHeaderSize];
  ByteWriter writer(header);
  writer.U16(0);
  // The stored length includes the packet header itself.
  writer.U16(length + kPacketHeaderSize);
  writer.U16(info.streamNumber);
  writer.U32(info.timestamp);
  writer.U8(info.flags >> 8);
  writer.U8(info.flags & 0xFF);
  const HRESULT written = WriteJoined(header, kPacketHeaderSize, bytes, length);
  ++packetCount_;
  payloadTotal_ += length;
  largestPayload_ = std::max(largestPayload_, length);
  if (FAILED(written)) return SetStatus(written);
  // From here on the stream's own figures change, so they cover only packets that were written.
  stream->user = user;
  largestEnd_ = std::max(largestEnd_, endTime);
  stream->largestEnd = std::max(stream->largestEnd, endTime);
  stream->largestPayload = std::max(stream->largestPayload, length);
  stream->payloadBytes += length;
  // Unlike payloadBytes, this total includes the packet headers.
  stream->bytes += length + kPacketHeaderSize;
  ++stream->packets;
  stream->rate.Feed(info.timestamp, length);
  return S_OK;
}

bool IndexTakesKeyframe(std::uint32_t indexBytes, std::uint32_t payloadBefore) {
  // Takes another entry while the index is below one percent of the payload: 20 index bytes
  // against 2000 are exactly 1.0 and refused, against 2001 accepted. The minimum of 1 prevents a
  // division by zero.
  return double(indexBytes) * 100.0 / std::max<std::uint32_t>(payloadBefore, 1) < 1.0;
}

// Decides whether a keyframe gets an index record. It fails until WriteHeaders has prepared the
// index; packets that aren't keyframes succeed without an entry.
HRESULT CKVStreamReader::AddIndexEntry(PacketInfo& info, std::uint32_t offset, std::uint32_t packet, std::uint32_t length) {
  if (!indexReady_) return E_FAIL;
  StreamRecord* stream = nullptr;
  for (StreamRecord& candidate : streams_) {
    if (candidate.indexStream == info.streamNumber) {
      stream = &candidate;
      break;
    }
  }
  if (stream == nullptr) return KV_E_INDEX_STREAM;
  if (stream->firstPending) {
    info.flags |= kKeyframe;
    stream->firstPending = false;
  }
  if (!(info.flags & kKeyframe)) return S_OK;
  // Each packet number is considered once, in rising order. The comparison is signed so that the
  // starting value -1 lies below packet 0.
  if (std::int64_t(packet) > lastIndexedPacket_) {
    const bool first = stream->index.empty();
    // The first keyframe is always taken. Later ones need a newer timestamp and an index that is
    // still small against the payload.
    const bool wanted = first || (info.timestamp > stream->lastIndexTime &&
                                  IndexTakesKeyframe(stream->indexBytes, stream->payloadBytes));
    if (wanted) {
      IndexRecord record{0, info.timestamp, offset, packet};
      // If an earlier keyframe with this timestamp was passed over, its record is used, so the
      // entry points to the first packet of that time.
      if (stream->deferred && stream->deferredKey.timestamp == info.timestamp) record = stream->deferredKey;
      stream->index.push_back(record);
      ++indexRecords_;
      ++stream->indexRecordCount;
      stream->indexBytes += CKVIndexHeader::kRecordSize;
      stream->lastIndexTime = info.timestamp;
    } else if (info.timestamp > stream->lastIndexTime &&
               (!stream->deferred || stream->deferredKey.timestamp != info.timestamp)) {
      // Remembers only the first refused keyframe of a timestamp; a later timestamp replaces it.
      stream->deferred = true;
      stream->deferredKey = IndexRecord{0, info.timestamp, offset, packet};
    }
    if (length != 0) stream->payloadBytes += length;
    lastIndexedPacket_ = packet;
  }
  return S_OK;
}

// Keeps a header aside without touching the header list: one content header, and one stream header
// per stream number, where a newer one replaces the older.
HRESULT CKVStreamReader::StoreStreamHeader(std::uint32_t size, const std::uint8_t* bytes) {
  if (bytes == nullptr) return SetStatus(E_INVALIDARG);
  if (size < CKVChunk::kHeaderSize) return SetStatus(KV_E_GENERIC);
  const std::uint32_t id = ReadU32At(bytes);
  if (id == FourCC("CONT")) {
    storedContent_.assign(bytes, bytes + size);
    return S_OK;
  }
  if (id != FourCC("MDPR") || ReadU16At(bytes + 8) != 0 || !CKVMediaProperties::IsComplete(bytes, size)) {
    return SetStatus(KV_E_GENERIC);
  }
  const std::uint16_t number = ReadU16At(bytes + 10);
  for (auto& stored : storedStreams_) {
    if (stored.first == number) {
      stored.second.assign(bytes, bytes + size);
      return S_OK;
    }
  }
  storedStreams_.emplace_back(number, std::vector<std::uint8_t>(bytes, bytes + size));
  return S_OK;
}

HRESULT CKVStreamReader::RemoveHeader(const std::uint8_t* bytes, std::uint32_t size) {
  if (bytes == nullptr || size < CKVChunk::kHeaderSize) return SetStatus(KV_E_GENERIC);
  const std::uint32_t id = ReadU32At(bytes);
  // The fixed headers can't be removed, since other methods find them by their slots.
  if (id != FourCC("MDPR") && id != FourCC("CONT")) return SetStatus(KV_E_GENERIC);
  // The whole record must match byte for byte, as several stream headers share one identifier.
  auto found = std::find_if(headers_.begin(), headers_.end(), [&](const HeaderRecord& record) {
    return record.bytes.size() == size && std::memcmp(record.bytes.data(), bytes, size) == 0;
  });
  if (found == headers_.end()) return SetStatus(KV_E_GENERIC);
  const std::uint32_t index = static_cast<std::uint32_t>(found - headers_.begin());
  headers_.erase(found);
  // Records behind the removed one move up by one, so a content header at 4 is at 3 once record 2
  // is gone. The stream records get the same correction below.
  if (contentIndex_ == index) {
    contentIndex_ = 0;
  } else if (contentIndex_ > index) {
    --contentIndex_;
  }
  if (id == FourCC("MDPR")) {
    const std::uint16_t number = ReadU16At(bytes + 10);
    streams_.erase(std::remove_if(streams_.begin(), streams_.end(), [number](const StreamRecord& s) { return s.number == number; }),
                   streams_.end());
  }
  for (StreamRecord& stream : streams_) {
    if (stream.headerIndex > index) --stream.headerIndex;
  }
  if (accumulate_) {
    fileHeader_.SetHeaderCount(GetHeaderCount());
    RepackSynthesized(0);
    // The largest values can't be undone by subtraction, so the totals are built again from the
    // streams that remain.
    CKVProperties recomputed;
    recomputed.SetFlags(properties_.GetFlags());
    for (const StreamRecord& stream : streams_) {
      CKVMediaProperties header;
      const auto& packed = headers_[stream.headerIndex].bytes;
      if (!CKVMediaProperties::IsComplete(packed.data(), static_cast<std::uint32_t>(packed.size()))) return SetStatus(KV_E_GENERIC);
      header.Unpack(packed.data(), static_cast<std::uint32_t>(packed.size()));
      recomputed.SetMaxBitRate(recomputed.GetMaxBitRate() + header.Get(CKVMediaProperties::kMaxBitRate));
      recomputed.SetAvgBitRate(recomputed.GetAvgBitRate() + header.Get(CKVMediaProperties::kAvgBitRate));
      recomputed.SetMaxPacketSize(std::max(recomputed.GetMaxPacketSize(), header.Get(CKVMediaProperties::kMaxPacketSize)));
      recomputed.SetAvgPacketSize(std::max(recomputed.GetAvgPacketSize(), header.Get(CKVMediaProperties::kAvgPacketSize)));
      recomputed.SetPreroll(std::max(recomputed.GetPreroll(), header.Get(CKVMediaProperties::kPreroll)));
      recomputed.SetDuration(std::max(recomputed.GetDuration(), header.Get(CKVMediaProperties::kDuration)));
    }
    recomputed.SetStreamCount(static_cast<std::uint16_t>(streams_.size()));
    // Copies field by field, so other values in the properties, such as the data offset, are kept.
    properties_.SetMaxBitRate(recomputed.GetMaxBitRate());
    properties_.SetAvgBitRate(recomputed.GetAvgBitRate());
    properties_.SetMaxPacketSize(recomputed.GetMaxPacketSize());
    properties_.SetAvgPacketSize(recomputed.GetAvgPacketSize());
    properties_.SetPreroll(recomputed.GetPreroll());
    properties_.SetDuration(recomputed.GetDuration());
    properties_.SetStreamCount(recomputed.GetStreamCount());
    RepackSynthesized(1);
  }
  return SetStatus(S_OK);
}

// Writer.

std::unique_ptr<CKVFileWriter> CKVFileWriter::Create(const char* path, std::uint32_t blockSize, bool truncate,
                                                     int* openError) {
  auto file = std::make_unique<CBufferedFile>(path, 0x8000 | 0x101 | (truncate ? 0x200 : 0), 0x180, blockSize);
  if (!file->IsOpen()) {
    // Filled in only when opening fails; a null result from a failed Init leaves it untouched.
    if (openError) *openError = file->GetLastError();
    return nullptr;
  }
  std::unique_ptr<CKVFileWriter> writer(new CKVFileWriter(std::move(file)));
  if (writer->Init() != S_OK) return nullptr;
  return writer;
}

// A writer doesn't seek by time: it hands the requested time back and reports an error.
HRESULT CKVFileWriter::Seek(std::uint32_t time, std::uint32_t& actual) {
  actual = time;
  return KV_E_NULL_READ;
}

}  // namespace editor
