#pragma once
// Reader of media-format files: walks the header chunks into the header set,
// loads each stream's keyframe index from the index chunks at the end of the
// file, hands out the data packets with per-stream sequence numbers, and
// seeks by time so that every stream resumes at a keyframe at or before it.
#include <cstdint>
#include <memory>
#include <vector>

#include "media/StreamReader.h"

namespace editor {

class CKVFileReader : public CKVStreamReader {
 public:
  explicit CKVFileReader(std::unique_ptr<CBufferedFile> file) : CKVStreamReader(std::move(file)) {}

  // Whether the file starts with ".KVF" or ".KVS"; the read position is kept.
  static bool IsMediaFormatFile(CBufferedFile& file);

  const std::uint8_t* GetNextPacket(PacketInfo& info, std::uint32_t& length) override;
  void ReleasePacket(const std::uint8_t* payload) override;
  HRESULT Seek(std::uint32_t time, std::uint32_t& actual) override;
  HRESULT ReadHeaders() override;
  // Before the headers are read: leave the index alone (no seeks by index).
  void SkipIndex() { skipIndex_ = true; }

  std::uint32_t GetPacketsInFile() const { return dataPacketCount_; }
  bool HasIndex() const { return hasIndex_; }
  // Whether the index chain was read to its end (or there is none); a file
  // cut inside its index is still read, without the missing part.
  bool IsIndexComplete() const { return indexComplete_; }
  bool IsSeekPending() const { return seekPending_; }
  // File offset of the packet read last.
  std::uint32_t LastPacketOffset() const { return lastPacketOffset_; }

 private:
  struct SeekRecord {
    std::uint16_t stream = 0;
    std::uint32_t lastTime = 0xFFFFFFFF;
    std::uint32_t candidateTime = 0xFFFFFFFF;
    std::uint32_t candidateOffset = 0xFFFFFFFF;
    std::uint32_t candidatePacket = 0;
    std::uint16_t sequence = 0;
    bool skip = false;
    std::uint32_t lastIndexTime = 0;
    bool candidateValid = false;
    std::uint32_t indexOffset = 0, indexTime = 0, indexPacket = 0;
    bool passedTarget = false;
    bool done = false;
  };

  // The whole chunk at `start` whose id was just read; null when it is cut
  // (status KV_S_END_OF_DATA) or its size is impossible (KV_E_GENERIC).
  const std::uint8_t* ReadChunkAt(std::int64_t start, std::uint32_t& size);
  HRESULT WalkHeaders();
  HRESULT ReadIndex();
  // The next raw packet, or null at the end or on damage (status says which).
  const std::uint8_t* ReadPacket(PacketInfo& info, std::uint32_t& length, std::uint32_t& offset);
  SeekRecord* FindSeekRecord(std::uint16_t stream);
  // Where the packets must end: the index chunk when it follows them.
  std::uint32_t DataEnd() const;
  bool CheckIndexedPackets();
  bool AgreesWithIndex(std::uint32_t offset, std::uint32_t bytes, std::uint32_t number, std::uint16_t stream) const;
  bool StreamHoldsNoSeek(std::uint16_t stream) const;

  bool hasProperties_ = false, hasContent_ = false, hasData_ = false;
  std::uint16_t announcedStreams_ = 0;
  std::vector<std::vector<std::uint8_t>> streamHeaders_;
  std::uint32_t dataPacketCount_ = 0;
  std::uint32_t packetsRead_ = 0;
  std::uint32_t firstPacketOffset_ = 0;
  bool hasIndex_ = false;
  bool skipIndex_ = false;
  std::uint32_t indexOffset_ = 0;
  bool indexComplete_ = true;
  std::vector<SeekRecord> seeks_;
  // Per stream slot, how many of its index records came from the file (more
  // are added as a file with a cut index is read), and, in a file of one
  // stream, whether they keep the packets' spacing by themselves, in file
  // order.
  struct FileRecords {
    std::uint32_t count = 0;
    bool spaced = false;
  };
  std::vector<FileRecords> fileRecords_;
  // Whether every stream's records rise with their offsets, as written ones
  // do: then they are checked where they lie. Otherwise every record's packet
  // offset, number and stream, by offset, in a list of their own (as with
  // many streams).
  bool recordsAscend_ = true;
  // More streams with records than this are looked up in indexedPackets_.
  static constexpr std::size_t kStreamsLookedUpApart = 8;
  bool mergedLookup_ = false;
  struct IndexedPacket {
    std::uint32_t offset;
    std::uint32_t packet;
    std::uint16_t stream;
    bool operator<(const IndexedPacket& other) const {
      return offset != other.offset ? offset < other.offset : packet < other.packet;
    }
  };
  std::vector<IndexedPacket> indexedPackets_;
  std::uint32_t lastPacketTime_ = 0;
  std::uint32_t lastPacketOffset_ = 0;
};

}  // namespace editor
