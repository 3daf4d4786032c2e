/*
 * Answers questions about a media file from two sources: the headers that Open loads and keeps,
 * and a packet reader that OpenPackets starts at the first seek or read. The header calls work
 * from memory, while seeks and reads share one packet position. Records and header streams are
 * kept in the same order, so one index serves both. Close drops everything, including the memory
 * behind pointers handed out earlier.
 */
#include "FormatReader.h"

#include <algorithm>
#include <cstring>

namespace kvtools {

namespace {

// Enough of the data's start to find the first audio stream's second packet.
constexpr int kStepScanPackets = 4096;

}  // namespace

bool IsVideoType(const std::string& mime) { return mime.find("tavivideo") != std::string::npos; }
// Video is tested first, so a type that holds both words counts as video and never as audio.
bool IsAudioType(const std::string& mime) { return !IsVideoType(mime) && mime.find("taviaudio") != std::string::npos; }
// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsLogicalType(const std::string& mime) { return mime.rfind("logical-", 0) == 0; }

HRESULT CreateFormatReader(IUnknown** out) { return CreateAggregatable<FormatReader>(nullptr, out); }

HRESULT FormatReader::Open(const char* path) {
  if (path == nullptr) return E_POINTER;
  // Closing first means that a failed Open leaves the reader closed rather than still on the
  // earlier file.
  Close();
  auto headers = std::make_unique<HeaderSet>();
  const HRESULT read = headers->Read(path);
  if (FAILED(read)) return read;
  for (const auto& stream : headers->streams) {
    // Each record has its own allocation because face points into its name and mime strings; these
    // must not move when the vector grows.
    auto record = std::make_unique<Record>();
    record->name = stream->GetStreamName();
    record->mime = stream->GetMimeTypeBytes();
    record->face.streamName = record->name.c_str();
    record->face.mimeType = record->mime.c_str();
    record->face.typeData = stream->GetTypeSpecificData().data();
    record->face.typeDataSize = static_cast<std::uint32_t>(stream->GetTypeSpecificData().size());
    record->face.preroll = stream->Get(editor::CKVMediaProperties::kPreroll);
    records_.push_back(std::move(record));
  }
  headers_ = std::move(headers);
  path_ = path;
  return S_OK;
}

HRESULT FormatReader::Close() {
  packets_.reset();
  records_.clear();
  headers_.reset();
  path_.clear();
  return S_OK;
}

// The type is 2 when at least one stream has a logical MIME type, otherwise 1.
HRESULT FormatReader::GetRateType(std::uint32_t* type) {
  if (!type) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  *type = headers_->multiRate ? 2 : 1;
  return S_OK;
}

HRESULT FormatReader::GetPairCount(std::uint32_t* count) {
  if (!count) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  *count = 0;
  return S_OK;
}

// GetPairCount reports zero pairs, so once a file is open no index is valid.
HRESULT FormatReader::GetPair(std::uint32_t, std::uint16_t*, std::uint16_t*) {
  return headers_ ? E_INVALIDARG : KV_E_NOT_OPEN;
}

HRESULT FormatReader::GetStreamCount(std::uint32_t* count) {
  if (!count) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  *count = static_cast<std::uint32_t>(records_.size());
  return S_OK;
}

// Callers check the index first. The properties pointer leads into the record and lasts only until
// the next Open or Close.
HRESULT FormatReader::FillHeader(std::size_t index, KVStreamHeader* header) {
  const editor::CKVMediaProperties& stream = *headers_->streams[index];
  header->properties = &records_[index]->face;
  header->streamNumber = stream.GetStreamNumber();
  header->bitRate = stream.Get(editor::CKVMediaProperties::kAvgBitRate);
  header->flags = 0;
  header->readSelector = 0;
  return S_OK;
}

HRESULT FormatReader::GetStreamHeader(std::uint32_t index, KVStreamHeader* header) {
  if (!header) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  if (index >= records_.size()) return E_INVALIDARG;
  return FillHeader(index, header);
}

HRESULT FormatReader::GetStreamHeaderByNumber(std::uint16_t number, KVStreamHeader* header) {
  if (!header) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  for (std::size_t i = 0; i < headers_->streams.size(); ++i) {
    if (headers_->streams[i]->GetStreamNumber() == number) return FillHeader(i, header);
  }
  return E_INVALIDARG;
}

int FormatReader::FirstAudio() const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (IsAudioType(records_[i]->mime)) return static_cast<int>(i);
  }
  return -1;
}

// The step is read off the stream's first packets: the index, which the
// packet side reads and checks whole before it hands out a packet, is not
// needed for them.
HRESULT FormatReader::GetAudioStep(std::uint16_t* stream, double* step, std::uint32_t* count) {
  if (!stream || !step || !count) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  const int audio = FirstAudio();
  if (audio < 0) return KV_E_NOTHING;
  const std::uint16_t number = headers_->streams[audio]->GetStreamNumber();
  // The scan uses a reader of its own, so the position of packets_ does not move.
  std::unique_ptr<editor::CKVStreamReader> start = editor::OpenMediaFile(path_.c_str(), true);
  if (!start || !dynamic_cast<editor::CKVFileReader*>(start.get())) return KV_E_DAMAGED;
  // The step is the gap between the stream's first two packets: times 1000 and 1093 give 93.0.
  // With fewer than two packets found, or times that do not rise, it is 0.0 and the call still
  // succeeds.
  std::uint32_t times[2] = {};
  int found = 0;
  editor::PacketInfo info;
  std::uint32_t length = 0;
  for (int i = 0; i < kStepScanPackets && found < 2; ++i) {
    const std::uint8_t* payload = start->GetNextPacket(info, length);
    if (payload == nullptr) break;
    start->ReleasePacket(payload);
    if (info.streamNumber == number) times[found++] = info.timestamp;
  }
  *stream = number;
  *step = found == 2 && times[1] > times[0] ? times[1] - times[0] : 0.0;
  *count = 1;
  return S_OK;
}

HRESULT FormatReader::OpenPackets() {
  if (!headers_) return KV_E_NOT_OPEN;
  // An open reader is kept with its position, so a read goes on from the last seek or read.
  if (packets_) return S_OK;
  std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(path_.c_str());
  if (!reader || !dynamic_cast<editor::CKVFileReader*>(reader.get())) return KV_E_DAMAGED;
  packets_ = std::move(reader);
  return S_OK;
}

// The stream number is ignored: the one shared reader moves, so later reads of every stream start
// from the new place. The time actually reached is not reported.
HRESULT FormatReader::SeekStream(std::uint16_t, std::uint32_t time) {
  const HRESULT opened = OpenPackets();
  if (FAILED(opened)) return opened;
  std::uint32_t actual = 0;
  return FAILED(packets_->Seek(time, actual)) ? KV_E_DAMAGED : S_OK;
}

HRESULT FormatReader::GetMaxPacketSize(std::uint32_t* size) {
  if (!size) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  // Takes the largest of the file's own figure and each stream's: 900 for the file and 1200 for
  // one stream give 1200.
  std::uint32_t largest = headers_->properties.GetMaxPacketSize();
  for (const auto& stream : headers_->streams) {
    largest = std::max(largest, stream->Get(editor::CKVMediaProperties::kMaxPacketSize));
  }
  *size = largest;
  return S_OK;
}

HRESULT FormatReader::ReadPacket(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* length, std::uint16_t* stream,
                                 std::uint32_t* time) {
  std::uint16_t flags = 0;
  return ReadPacketFlags(buffer, size, length, stream, time, &flags);
}

// A packet larger than the buffer is passed over, so the next read goes on.
HRESULT FormatReader::ReadPacketFlags(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* length,
                                      std::uint16_t* stream, std::uint32_t* time, std::uint16_t* flags) {
  // A null buffer is accepted only with size 0. Such a call reports a packet's length but also
  // consumes the packet.
  if (!length || !stream || !time || !flags || (!buffer && size != 0)) return E_POINTER;
  const HRESULT opened = OpenPackets();
  if (FAILED(opened)) return opened;
  editor::PacketInfo info;
  std::uint32_t got = 0;
  const std::uint8_t* payload = packets_->GetNextPacket(info, got);
  // No payload means either a failure or the normal end; the reader's status tells them apart.
  if (payload == nullptr) return FAILED(packets_->GetStatus()) ? KV_E_DAMAGED : KV_E_END_OF_PACKETS;
  // A 1500-byte packet with a 1000-byte buffer copies nothing, yet length, stream, time and flags
  // are still filled in. The copy comes before ReleasePacket, which gives the payload back to the
  // reader.
  const bool fits = got <= size;
  if (fits && got != 0) std::memcpy(buffer, payload, got);
  packets_->ReleasePacket(payload);
  *length = got;
  *stream = info.streamNumber;
  *time = info.timestamp;
  *flags = info.flags;
  return fits ? S_OK : KV_E_BUFFER_TOO_SMALL;
}

// The bytes stay owned by the reader, so the pointer is good only until the next Open or Close.
HRESULT FormatReader::GetPropertiesHeader(const std::uint8_t** bytes, std::uint32_t* size) {
  if (!bytes || !size) return E_POINTER;
  if (!headers_) return KV_E_NOT_OPEN;
  *bytes = headers_->propertiesBytes.data();
  *size = static_cast<std::uint32_t>(headers_->propertiesBytes.size());
  return S_OK;
}

}  // namespace kvtools
