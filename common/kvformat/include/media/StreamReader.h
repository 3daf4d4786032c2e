#pragma once
// The stream object: any supported media file as one canonical presentation,
// an ordered set of packed header chunks (".KVF", "PROP", one "MDPR" per
// stream, an optional "CONT", "DATA" last) followed by data packets. Readers
// derive from it; its writing side produces a media-format file from the
// header set and the packets given to it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/BufferedFile.h"
#include "media/HeaderChunks.h"
#include "media/IndexList.h"

namespace editor {

inline constexpr HRESULT KV_S_END_OF_DATA = static_cast<HRESULT>(0x00040040L);
inline constexpr HRESULT KV_E_GENERIC = static_cast<HRESULT>(0xFFFFFFFFL);
inline constexpr HRESULT KV_E_VERSION = static_cast<HRESULT>(0x80040005L);
inline constexpr HRESULT KV_E_NULL_READ = static_cast<HRESULT>(0x80040082L);
inline constexpr HRESULT KV_E_INDEX_STREAM = static_cast<HRESULT>(0x80040FC3L);
// A write refused because the file would grow past kMaxFileSize.
inline constexpr HRESULT KV_E_TOO_LARGE = static_cast<HRESULT>(0x80040FC4L);

// The format's offsets and sizes (the index offset, the data chunk's size,
// the index chunks' links) are 32-bit fields: a file of more bytes than this
// cannot say where its index is, and no reader opens it.
inline constexpr std::uint64_t kMaxFileSize = 0xFFFFFFFFull;
// An index chunk: its header, and a record for each keyframe it takes.
inline constexpr std::uint32_t kIndexChunkHeaderSize = 20;

// Whether the index takes a stream's keyframe after its first (which it
// always takes): while the stream's records stay under 1 % of the payload
// written before it.
bool IndexTakesKeyframe(std::uint32_t indexBytes, std::uint32_t payloadBefore);

// Packet flags (low byte of PacketInfo::flags).
inline constexpr std::uint16_t kKeyframe = 2;
inline constexpr std::uint16_t kEndOfStream = 4;
// A data packet's header before its payload; payloads stay within a 16-bit length.
inline constexpr std::uint32_t kPacketHeaderSize = 12;
inline constexpr std::uint32_t kMaxPayload = 0xFFFF - kPacketHeaderSize;
// Whether a stream of this MIME type holds image maps, whose payload bytes
// 8-11 give the time each map ends (big-endian).
bool IsImageMapMime(const std::string& mime);

// Stands for the payload of an empty packet, which holds no file bytes.
inline constexpr std::uint8_t kEmptyPayload[1] = {0};

struct PacketInfo {
  std::uint32_t timestamp = 0;
  std::uint16_t streamNumber = 0;
  std::uint16_t sequence = 0;
  // High byte the group byte, low byte the packet flags.
  std::uint16_t flags = 0;
};

// A stream's buffer model while it is written: levels, rates and totals.
class RateModel {
 public:
  void Init(std::uint32_t rate, bool variable);
  void Feed(std::uint32_t time, std::uint32_t size);
  // The time the level takes to drain at the stream's rate.
  std::uint32_t PrerollFrom(double level) const;
  std::uint32_t AverageRate(std::uint64_t time) const;
  std::uint32_t PeakRate() const;

  bool variable = false;
  std::uint32_t rate = 0;
  double bytesPerMs = 0;
  std::uint32_t lastTime = 0;
  double levelA = 0, levelB = 0, maxA = 0, maxB = 0, maxUnderrun = 0, maxInstant = 0;
  std::uint32_t packets = 0;
  std::uint32_t largest = 0;
  std::uint64_t totalBytes = 0;
  std::uint64_t totalTime = 0;

 private:
  std::uint32_t WithoutTime() const;
};

class CKVStreamReader {
 public:
  CKVStreamReader(const CKVStreamReader&) = delete;
  CKVStreamReader& operator=(const CKVStreamReader&) = delete;
  virtual ~CKVStreamReader();

  // The synthesized set: ".KVF" (header count 3), "PROP", "DATA".
  virtual HRESULT InitHeaders();
  virtual std::uint32_t GetDurationLimit() const { return durationLimit_; }
  virtual std::uint32_t SetDurationLimit(std::uint32_t limit) { return durationLimit_ = limit; }
  // Bytes written so far for a stream, packet headers included.
  virtual std::uint32_t GetStreamByteCount(std::uint16_t stream) const;
  // The next packet's payload (valid until ReleasePacket); null at the end.
  virtual const std::uint8_t* GetNextPacket(PacketInfo& info, std::uint32_t& length) = 0;
  virtual void ReleasePacket(const std::uint8_t* payload);
  // Positions every stream at a keyframe at or before `time`.
  virtual HRESULT Seek(std::uint32_t time, std::uint32_t& actual) = 0;
  // Places a packed header (copied) in the set by its id.
  virtual HRESULT AddHeader(std::uint32_t size, const std::uint8_t* bytes);
  virtual HRESULT StoreStreamHeader(std::uint32_t size, const std::uint8_t* bytes);
  virtual HRESULT WriteHeaders();
  virtual HRESULT FinishFile(bool final);
  virtual HRESULT RaiseFileVersion(std::uint32_t version);
  // E_INVALIDARG for a payload above kMaxPayload: its length would wrap;
  // KV_E_TOO_LARGE, writing nothing, where the packet and the index after
  // it would take the file past kMaxFileSize.
  virtual HRESULT WritePacketEx(PacketInfo& info, const std::uint8_t* bytes, std::uint32_t length, std::uint32_t user);
  virtual HRESULT WritePacket(PacketInfo& info, const std::uint8_t* bytes, std::uint32_t length) {
    return WritePacketEx(info, bytes, length, 0);
  }
  virtual HRESULT SeekOutput(std::uint32_t offset, int origin = 0);
  virtual HRESULT WriteBytes(const void* bytes, std::uint32_t length);
  virtual std::uint32_t TellOutput() const;
  virtual std::uint16_t GetPropertiesFlags() const;
  virtual HRESULT RemoveHeader(const std::uint8_t* bytes, std::uint32_t size);
  virtual HRESULT ReadHeaders() = 0;
  virtual HRESULT AddIndexEntry(PacketInfo& info, std::uint32_t offset, std::uint32_t packet, std::uint32_t length);

  // Packed bytes of a header and their size; null (status KV_E_GENERIC) past the last.
  const std::uint8_t* GetHeader(std::uint32_t index, std::uint32_t& size);
  std::uint32_t GetHeaderCount() const { return static_cast<std::uint32_t>(headers_.size()); }
  const std::uint8_t* GetStreamHeader(std::uint32_t index, std::uint32_t& size);
  std::uint16_t GetStreamCount() const { return static_cast<std::uint16_t>(streams_.size()); }
  const std::uint8_t* GetPropertiesHeader(std::uint32_t& size);
  void SetPropertiesFlags(std::uint16_t flags);
  HRESULT Init();
  HRESULT Reload();
  HRESULT GetStatus() const { return status_; }
  const char* GetPath() const { return path_.c_str(); }
  CBufferedFile& File() { return *file_; }
  bool IsAudioStream(std::uint16_t stream) const { return audioMarked_ && audioStream_ == stream; }
  std::uint32_t GetAudioByteRate() const { return audioByteRate_; }
  // Index records kept for a stream slot (writing side and reader).
  const IndexList* GetIndex(std::uint16_t slot) const;

 protected:
  struct HeaderRecord {
    std::vector<std::uint8_t> bytes;
    std::uint32_t offset = 0;
  };

  struct StreamRecord {
    std::uint16_t number = 0;
    std::uint32_t headerIndex = 0;
    bool firstPending = true;
    // Writing side.
    std::uint32_t payloadBytes = 0;
    std::uint32_t bytes = 0;
    std::uint32_t largestEnd = 0;
    std::uint32_t user = 0;
    std::uint32_t largestPayload = 0;
    std::uint32_t packets = 0;
    std::uint32_t indexBytes = 0;
    std::uint32_t lastIndexTime = 0;
    bool ended = false;
    bool deferred = false;
    IndexRecord deferredKey;
    RateModel rate;
    // Index: the index-chunk header's fields and the records.
    std::uint16_t indexStream = 0;
    std::uint32_t indexRecordCount = 0;
    std::uint32_t indexNext = 0;
    IndexList index;
  };

  explicit CKVStreamReader(std::unique_ptr<CBufferedFile> file);

  // The read check: status 0, KV_E_NULL_READ, or KV_S_END_OF_DATA when
  // fewer bytes came than wanted (they are given back).
  HRESULT CheckRead(const std::uint8_t* bytes, std::int32_t wanted, std::int32_t got);
  // Reads `wanted` bytes from the read position through the read check.
  const std::uint8_t* ReadChecked(std::uint32_t wanted);
  // Writes `head` and `tail` as one piece, straight into the file's buffer.
  HRESULT WriteJoined(const void* head, std::uint32_t headLength, const void* tail, std::uint32_t tailLength);
  void FreeAll();
  StreamRecord* FindStream(std::uint16_t number);
  HRESULT SetStatus(HRESULT status) { return status_ = status; }
  void RepackSynthesized(std::uint32_t index);

  std::unique_ptr<CBufferedFile> file_;
  std::string path_;
  std::vector<HeaderRecord> headers_;
  std::uint32_t contentIndex_ = 0;
  CKVFileHeader fileHeader_;
  CKVProperties properties_;
  CKVDataHeader dataHeader_;
  std::vector<StreamRecord> streams_;
  bool audioMarked_ = false;
  std::uint16_t audioStream_ = 0;
  bool imageMapMarked_ = false;
  std::uint16_t imageMapStream_ = 0;
  std::uint32_t audioByteRate_ = 0;
  HRESULT status_ = S_OK;
  bool headersValid_ = true;
  bool moreData_ = true;
  bool accumulate_ = true;
  bool seekPending_ = false;
  std::uint32_t pendingTime_ = 0;
  std::uint32_t fileVersion_ = 0;
  std::uint32_t durationLimit_ = 0;

  // Writing side.
  std::uint32_t dataOffset_ = 0;
  std::uint32_t endOfData_ = 0;
  std::uint32_t packetCount_ = 0;
  std::uint32_t payloadTotal_ = 0;
  std::uint32_t largestPayload_ = 0;
  std::uint32_t largestEnd_ = 0;
  std::int64_t lastIndexedPacket_ = -1;
  // The records of every stream's index, which FinishFile writes after the packets.
  std::uint64_t indexRecords_ = 0;
  bool indexReady_ = false;
  std::uint32_t audioTime_ = 0;
  std::uint32_t audioBytes_ = 0;
  std::vector<std::uint8_t> storedContent_;
  std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> storedStreams_;
};

// A stream object that only writes: it has no packets to read.
class CKVFileWriter : public CKVStreamReader {
 public:
  // Creates (or truncates) the file; the header set starts synthesized.
  // `blockSize`: the bytes gathered before each write to the file. A file
  // known to be empty (a fresh temporary) is best not truncated: some file
  // systems then write all of it out before its close returns. Null when
  // the file cannot be opened, with its errno in `openError` when given.
  static std::unique_ptr<CKVFileWriter> Create(const char* path, std::uint32_t blockSize = CBufferedFile::kBlockSize,
                                               bool truncate = true, int* openError = nullptr);

  const std::uint8_t* GetNextPacket(PacketInfo&, std::uint32_t&) override { return nullptr; }
  HRESULT Seek(std::uint32_t, std::uint32_t& actual) override;
  HRESULT ReadHeaders() override { return S_OK; }

 private:
  using CKVStreamReader::CKVStreamReader;
};

// Opens a media-format file and reads its headers and index (only its
// headers when `headersOnly`, for callers that read no packets); null when
// the file cannot be opened, is of no known format, or its headers are damaged.
// `blockSize`: the bytes read from the file at a time.
std::unique_ptr<CKVStreamReader> OpenMediaFile(const char* path, bool headersOnly = false,
                                               std::uint32_t blockSize = CBufferedFile::kBlockSize);

// Whether `path` names a file on a disk: a device (COM1, NUL), pipe or console
// would block or never end when read.
bool IsRegularFile(const char* path);

}  // namespace editor
