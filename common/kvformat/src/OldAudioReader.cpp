/*
 * Presents an old audio file of layout version 3 or 4, with an optional companion file of events,
 * as media headers and a merged run of packets. ReadHeaders parses the file's own header, derives
 * the timing values and packs new headers from them; GetNextPacket and Seek call Reload while no
 * valid headers are there. One packet per stream is read ahead into audio_ and event_, so that
 * GetNextPacket can compare their times. Payloads stay in the buffers of the file they came from:
 * handedOut_ records which file that is, and ReleasePacket returns them to it.
 */
#include "media/OldAudioReader.h"

#include <algorithm>
#include <cstring>

#include "media/ChunkFactory.h"
#include "media/ContentDescription.h"
#include "media/MediaProperties.h"
#include "media/TypeHeaders.h"

namespace editor {

namespace {

constexpr std::uint16_t kMaxEventVersion = 2;

// Reads the four texts (u8 length and bytes each) while they lie in the header.
bool ReadTexts(ByteReader& reader, std::string (&texts)[4]) {
  // Stops at the first text that runs past the header; the texts before it stay filled, and both
  // callers accept such a header.
  for (std::string& text : texts) {
    std::uint8_t length = 0;
    const std::uint8_t* bytes = reader.U8(length) ? reader.Bytes(length) : nullptr;
    if (bytes == nullptr) return false;
    text.assign(reinterpret_cast<const char*>(bytes), length);
  }
  return true;
}

}  // namespace

// The look-ahead packets go back while file_ and events_ still exist, because handedOut_ holds
// plain pointers to them.
CTAFileReader::~CTAFileReader() {
  Drop(audio_);
  Drop(event_);
}

// Probes the first four bytes without disturbing the caller: the buffer is released, the end state
// cleared and the old position restored. A file shorter than four bytes comes back with a smaller
// size and does not match.
bool CTAFileReader::IsOldAudioFile(CBufferedFile& file) {
  const std::int64_t position = file.Tell();
  std::int32_t size = 4;
  const std::uint8_t* bytes = file.ReadAt(size, 0, 0);
  bool match = false;
  if (bytes != nullptr) {
    match = size == 4 && ReadU32At(bytes) == CTATypeHeader::kMagic;
    file.Release(bytes);
  }
  file.ClearEnd();
  file.Seek(position, 0);
  return match;
}

// Gives exactly the wanted bytes or nullptr. On the event file a short read is undone: with 10
// wanted and 6 there, the position moves back by 6. The caller must release what it gets.
const std::uint8_t* CTAFileReader::ReadFrom(CBufferedFile& file, std::uint32_t wanted) {
  if (&file == file_.get()) return ReadChecked(wanted);
  std::int32_t got = static_cast<std::int32_t>(wanted);
  const std::uint8_t* bytes = file.Fill(got);
  if (bytes != nullptr && static_cast<std::uint32_t>(got) != wanted) {
    file.Release(bytes);
    file.Seek(-got, 1);
    return nullptr;
  }
  return bytes;
}

HRESULT CTAFileReader::ReadHeaderBytes(std::uint32_t size) {
  // The header's declared size must lie within the file.
  if (size > file_->GetSize()) return KV_E_GENERIC;
  // The copy starts at byte 0, so the parsers can use offsets from the start of the file whatever
  // was read before.
  file_->Seek(0, 0);
  const std::uint8_t* bytes = ReadChecked(size);
  if (bytes == nullptr) return KV_E_GENERIC;
  header_.assign(bytes, bytes + size);
  file_->Release(bytes);
  return S_OK;
}

// This layout stores no block size or interleave factor, so both are fixed here. The length at
// byte 6 leaves out the first 8 bytes: a stored 40 means a header of 48 bytes.
HRESULT CTAFileReader::ParseVersion3(const std::vector<std::uint8_t>& head) {
  blockSize_ = 240;
  interleave_ = 12;
  ByteReader first(head.data(), head.size());
  std::uint16_t length = 0;
  if (!first.Skip(6) || !first.U16(length)) return KV_E_GENERIC;
  const HRESULT read = ReadHeaderBytes(length + 8u);
  if (read != S_OK) return read;
  ByteReader reader(header_.data(), header_.size());
  if (!reader.Skip(10) || !reader.U32(seekGranularity_) || !reader.U32(bytesPerMinute_) || !reader.U32(dataLength_)) {
    return KV_E_GENERIC;
  }
  // The flags byte follows the texts, whose lengths vary, so it can be located only when all four
  // were read. Missing texts do not fail the header.
  if (ReadTexts(reader, texts_)) reader.U8(flagsByte_);
  return S_OK;
}

HRESULT CTAFileReader::ParseVersion4() {
  const std::int64_t fileSize = file_->GetSize();
  std::int64_t at = 8;
  for (;;) {
    file_->Seek(at, 0);
    const std::uint8_t* chunk = ReadChecked(8);
    if (chunk == nullptr) return KV_E_NO_V4_CHUNK;
    const std::uint32_t id = ReadU32At(chunk);
    const std::uint32_t length = ReadU32At(chunk + 4);
    file_->Release(chunk);
    if (id == FourCC(".ta4")) break;
    // The step is 64 bits wide and at least 8, so a huge length cannot wrap and an empty chunk
    // cannot stall the walk. A chunk at 8 with length 20 leads to the next one at 36.
    at += 8 + std::int64_t(length);
    if (at >= fileSize) return KV_E_GENERIC;
  }
  const std::uint8_t* checks = ReadChecked(6);
  if (checks == nullptr) return KV_E_NO_V4_CHUNK;
  const std::uint16_t four = ReadU16At(checks);
  const std::uint16_t zero = ReadU16At(checks + 2);
  const std::uint16_t length = ReadU16At(checks + 4);
  file_->Release(checks);
  if (four != 4 || zero != 0) return KV_E_OLD_AUDIO_LAYOUT;
  // Offset just past the 8-byte chunk head and the 6 bytes checked above; for a chunk at 8 this is
  // 22, and the fields start two bytes later.
  const std::size_t p = static_cast<std::size_t>(at + 8 + 6);
  const HRESULT read = ReadHeaderBytes(length + 16u);
  if (read != S_OK) return read;
  ByteReader reader(header_.data(), header_.size());
  std::uint8_t unused = 0;
  // Here the data length comes before the byte rate, the reverse of version 3.
  if (!reader.Skip(p + 2) || !reader.U32(seekGranularity_) || !reader.U32(dataLength_) || !reader.U32(bytesPerMinute_) ||
      !reader.Skip(4) || !reader.U16(interleave_) || !reader.U16(blockSize_) || !reader.Skip(22) ||
      !reader.U8(interleaved_) || !reader.U8(flagsByte_) || !reader.U8(unused)) {
    return KV_E_GENERIC;
  }
  ReadTexts(reader, texts_);
  return S_OK;
}

HRESULT CTAFileReader::OpenEventFile() {
  // The companion has the same path with an "e" appended. Not finding it is normal and leaves
  // events_ empty, but one that opens with a bad head fails the whole opening.
  events_ = std::make_unique<CBufferedFile>((path_ + "e").c_str(), 0x8000, 0);
  if (!events_->IsOpen()) {
    events_.reset();
    return S_OK;
  }
  const std::uint8_t* head = ReadFrom(*events_, kEventHeaderSize);
  if (head == nullptr) return KV_E_GENERIC;
  const bool valid = ReadU32At(head) == FourCC(".tae") && head[4] == 0 && ReadU16At(head + 5) <= kMaxEventVersion;
  events_->Release(head);
  if (!valid) return KV_E_GENERIC;
  eventStart_ = kEventHeaderSize;
  return S_OK;
}

HRESULT CTAFileReader::ReadHeaders() {
  // Both look-aheads must be dropped before events_ is reset, since releasing an event payload
  // needs its file.
  Drop(audio_);
  Drop(event_);
  events_.reset();
  file_->Seek(0, 0);
  // Magic, layout version, and the version-3 header length.
  const std::uint8_t* start = ReadChecked(8);
  if (start == nullptr) {
    headersValid_ = false;
    return SetStatus(KV_E_GENERIC);
  }
  // Copied because the bytes belong to the file's buffer, which is released on the next line.
  const std::vector<std::uint8_t> head(start, start + 8);
  file_->Release(start);
  layoutVersion_ = ReadU16At(head.data() + 4);
  HRESULT result = layoutVersion_ == 3 ? ParseVersion3(head) : layoutVersion_ == 4 ? ParseVersion4() : KV_E_VERSION;

  // Without a byte rate or a block size there is no time and no packet.
  if (result == S_OK && (bytesPerMinute_ == 0 || blockSize_ == 0)) result = KV_E_OLD_AUDIO_LAYOUT;
  if (result == S_OK) {
    // ReadAudioBlock takes the group position modulo this value, so zero must not reach it.
    if (interleave_ == 0) interleave_ = 1;
    // For 120000 bytes per minute, blocks of 240 and a factor of 12: 2 bytes per ms, 16000 bits
    // per second, 120 ms per block, and groups of 2880 bytes lasting 1440 ms. The bit rate is
    // multiplied in 64 bits to avoid overflow.
    bytesPerMs_ = bytesPerMinute_ / 60000.0;
    bitRate_ = static_cast<std::uint32_t>(std::uint64_t(bytesPerMinute_) * 8 / 60);
    duration_ = static_cast<std::uint32_t>(dataLength_ / bytesPerMs_);
    blockCount_ = dataLength_ / blockSize_;
    blockDuration_ = static_cast<std::uint32_t>(double(blockSize_) / bytesPerMinute_ * 60000.0);
    groupSize_ = std::uint32_t(interleave_) * blockSize_;
    groupDuration_ = interleave_ * blockDuration_;
    dataStart_ = static_cast<std::uint32_t>(header_.size());
    file_->Seek(dataStart_, 0);

    CKVMediaProperties audio;
    audio.SetStreamNumber(0);
    audio.Set(CKVMediaProperties::kMaxBitRate, bitRate_);
    audio.Set(CKVMediaProperties::kAvgBitRate, bitRate_);
    audio.Set(CKVMediaProperties::kMaxPacketSize, blockSize_);
    audio.Set(CKVMediaProperties::kAvgPacketSize, blockSize_);
    audio.Set(CKVMediaProperties::kDuration, duration_);
    audio.SetMimeType(kAudioMimeType);
    // The file's whole header travels along as type-specific data; DumpOldAudioFile unpacks it
    // again from there.
    audio.SetTypeSpecificData(header_.data(), static_cast<std::uint32_t>(header_.size()));
    std::vector<std::uint8_t> packed(audio.GetSize());
    audio.Pack(packed.data(), static_cast<std::uint32_t>(packed.size()));
    result = AddHeader(static_cast<std::uint32_t>(packed.size()), packed.data());
  }
  if (result == S_OK) {
    currentTime_ = 0;
    audioSequence_ = groupPosition_ = 0;
    // Fills the look-ahead from the position set above, the first byte after the header.
    audio_.payload = ReadAudioBlock(audio_.info, audio_.length);
    result = OpenEventFile();
  }
  if (result == S_OK && events_) {
    CKVMediaProperties event;
    event.SetStreamNumber(1);
    event.Set(CKVMediaProperties::kMaxBitRate, bitRate_);
    event.Set(CKVMediaProperties::kAvgBitRate, bitRate_);
    event.Set(CKVMediaProperties::kMaxPacketSize, 10);
    event.Set(CKVMediaProperties::kAvgPacketSize, 10);
    event.Set(CKVMediaProperties::kDuration, duration_);
    event.SetMimeType(kEventMimeType);
    std::vector<std::uint8_t> packed(event.GetSize());
    event.Pack(packed.data(), static_cast<std::uint32_t>(packed.size()));
    result = AddHeader(static_cast<std::uint32_t>(packed.size()), packed.data());
    eventSequence_ = 0;
    if (result == S_OK) event_.payload = ReadEventPacket(event_.info, event_.length);
  }
  std::uint16_t flags = 0;
  if (flagsByte_ & 1) flags |= 1;
  if (flagsByte_ & 2) flags |= 2;
  SetPropertiesFlags(flags);
  if (result == S_OK) {
    CKVContentDescription content;
    for (int i = 0; i < 4; ++i) content.SetText(i, texts_[i].data(), static_cast<int>(texts_[i].size()));
    std::vector<std::uint8_t> packed(content.GetSize());
    content.Pack(packed.data(), static_cast<std::uint32_t>(packed.size()));
    result = AddHeader(static_cast<std::uint32_t>(packed.size()), packed.data());
  }
  if (result == S_OK) {
    CKVDataHeader data;
    // Counts the audio blocks alone, even when an event stream exists.
    data.SetPacketCount(blockCount_);
    std::uint8_t packed[18];
    data.Pack(packed, sizeof packed);
    result = AddHeader(sizeof packed, packed);
  }
  for (std::string& text : texts_) std::string().swap(text);
  headersValid_ = result == S_OK;
  return SetStatus(result);
}

// Reads the next block and moves time, sequence and group position on only after success; a failed
// read restores the file position and clears moreData_. The flags carry the group position in the
// high byte, and position 0 is the keyframe.
const std::uint8_t* CTAFileReader::ReadAudioBlock(PacketInfo& info, std::uint32_t& length) {
  const std::int64_t position = file_->Tell();
  info.streamNumber = 0;
  info.timestamp = currentTime_;
  info.sequence = audioSequence_;
  const bool key = (groupPosition_ == 0 && interleave_ > 1) || interleave_ == 1;
  info.flags = static_cast<std::uint16_t>((groupPosition_ << 8) | (key ? kKeyframe : 0));
  const std::uint8_t* payload = ReadChecked(blockSize_);
  if (payload == nullptr) {
    moreData_ = false;
    file_->Seek(position, 0);
    return nullptr;
  }
  length = blockSize_;
  ++audioSequence_;
  groupPosition_ = static_cast<std::uint16_t>((groupPosition_ + 1) % interleave_);
  // Interleaved blocks of a group share one time: with 12 blocks of 120 ms, the first twelve are
  // at 0 and the next at 1440. Otherwise the times run 0, 120, 240.
  if (interleaved_ == 0) {
    currentTime_ += blockDuration_;
  } else if (groupPosition_ == 0) {
    currentTime_ += groupDuration_;
  }
  handedOut_[payload] = file_.get();
  return payload;
}

// A record is a time at byte 0, a payload length at byte 8 and then the payload. The shared empty
// payload is no file buffer, so it is not entered in handedOut_.
const std::uint8_t* CTAFileReader::ReadEventPacket(PacketInfo& info, std::uint32_t& length) {
  if (!events_) return nullptr;
  info.streamNumber = 1;
  info.sequence = eventSequence_;
  info.flags = 1;
  const std::uint8_t* head = ReadFrom(*events_, kEventRecordHeadSize);
  if (head == nullptr) return nullptr;
  info.timestamp = ReadU32At(head);
  length = ReadU16At(head + 8);
  events_->Release(head);
  // An event may carry no payload; only a short read ends the events.
  const std::uint8_t* payload = length != 0 ? ReadFrom(*events_, length) : kEmptyPayload;
  if (payload == nullptr) return nullptr;
  if (payload != kEmptyPayload) handedOut_[payload] = events_.get();
  ++eventSequence_;
  lastEventTime_ = info.timestamp;
  return payload;
}

// Pointers not in handedOut_ are ignored, which covers the empty payload and a second release.
void CTAFileReader::ReleasePacket(const std::uint8_t* payload) {
  const auto found = handedOut_.find(payload);
  if (found == handedOut_.end()) return;
  found->second->Release(payload);
  handedOut_.erase(found);
}

void CTAFileReader::Drop(LookAhead& ahead) {
  if (ahead.payload != nullptr) ReleasePacket(ahead.payload);
  ahead = LookAhead();
}

const std::uint8_t* CTAFileReader::GetNextPacket(PacketInfo& info, std::uint32_t& length) {
  if (!headersValid_ && (Reload() != S_OK || !headersValid_)) return nullptr;
  if (audio_.payload == nullptr) audio_.payload = ReadAudioBlock(audio_.info, audio_.length);
  LookAhead* out = &audio_;
  if (events_) {
    if (event_.payload == nullptr) event_.payload = ReadEventPacket(event_.info, event_.length);
    // On equal times the event goes first, so an event at 120 precedes the block at 120. Once the
    // audio has run out, the remaining events follow.
    if (audio_.payload == nullptr || (event_.payload != nullptr && event_.info.timestamp <= audio_.info.timestamp)) out = &event_;
  }
  if (out->payload == nullptr) return nullptr;
  info = out->info;
  length = out->length;
  // Ownership passes to the caller, so the look-ahead is cleared without releasing the payload;
  // the caller ends it with ReleasePacket.
  const std::uint8_t* payload = out->payload;
  *out = LookAhead();
  if (out == &audio_) {
    audio_.payload = ReadAudioBlock(audio_.info, audio_.length);
  } else {
    event_.payload = ReadEventPacket(event_.info, event_.length);
  }
  // A seek put off for lack of valid headers is carried out once the audio has run out; the packet
  // just taken is given up for it.
  if (!moreData_ && seekPending_) {
    ReleasePacket(payload);
    std::uint32_t actual = 0;
    if (Seek(pendingTime_, actual) != S_OK) return nullptr;
    if (!moreData_ && seekPending_) {
      SetStatus(KV_S_END_OF_DATA);
      return nullptr;
    }
    return GetNextPacket(info, length);
  }
  return payload;
}

HRESULT CTAFileReader::Seek(std::uint32_t time, std::uint32_t& actual) {
  // Without headers the time cannot be converted, so it is remembered and reported back unchanged
  // as a success.
  if (!headersValid_ && (Reload() != S_OK || !headersValid_)) {
    seekPending_ = true;
    pendingTime_ = time;
    actual = time;
    return S_OK;
  }
  // Interleaved version 4 files are entered at group starts, which is why groupPosition_ can
  // restart at 0.
  const std::uint32_t unit = interleaved_ != 0 && layoutVersion_ == 4 ? groupSize_ : seekGranularity_;
  // No unit to align to, or no byte rate: seeking is disabled.
  if (unit == 0 || bytesPerMs_ <= 0) {
    actual = currentTime_;
    return SetStatus(E_FAIL);
  }
  seekPending_ = false;
  groupPosition_ = 0;
  const std::uint32_t limit = dataLength_ > dataStart_ ? dataLength_ - dataStart_ : 0;
  // The limit applies before the conversion, so a late time cannot overflow 32 bits. At 2 bytes
  // per ms and a unit of 2880, time 2000 gives offset 4000, aligned 2880 and an actual time of
  // 1440.
  const std::uint32_t offset = static_cast<std::uint32_t>(std::min<double>(time * bytesPerMs_, limit));
  const std::uint32_t aligned = offset / unit * unit;
  actual = currentTime_ = static_cast<std::uint32_t>(aligned / bytesPerMs_);
  file_->Seek(std::int64_t(dataStart_) + aligned, 0);
  moreData_ = true;
  Drop(audio_);
  audio_.payload = ReadAudioBlock(audio_.info, audio_.length);
  if (events_ && lastEventTime_ != actual) {
    // Events can only be read forward, so going back means starting again after the file head. The
    // loop below then drops events earlier than the time reached.
    if (actual < lastEventTime_ || event_.payload == nullptr) {
      Drop(event_);
      events_->Seek(eventStart_, 0);
      eventSequence_ = 0;
      event_.payload = ReadEventPacket(event_.info, event_.length);
    }
    while (event_.payload != nullptr && event_.info.timestamp < actual) {
      Drop(event_);
      event_.payload = ReadEventPacket(event_.info, event_.length);
    }
  }
  return SetStatus(S_OK);
}

}  // namespace editor
