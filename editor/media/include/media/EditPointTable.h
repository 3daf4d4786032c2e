#pragma once
// The keyframe table of a media file's main video stream and the edit-point
// table of its main audio stream, read from the file's index chunks, and the
// seek-target searches over them. Times are milliseconds; an audio table
// entry stands for k edit points s milliseconds apart.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "media/BufferedFile.h"
#include "media/HeaderChunks.h"
#include "media/RefString.h"
#include "media/StreamReader.h"

namespace editor {

// The search found no such point; the result is left as it was.
inline constexpr HRESULT KV_S_NO_POINT = static_cast<HRESULT>(0x00040012L);
// An index chunk or record cannot be read whole, is not "INDX", or its chain
// is damaged (a count beyond the file, a loop, a size not its records'), or a
// record names no packet the data can hold (its version, offset or number).
inline constexpr HRESULT KV_E_INDEX_DAMAGED = static_cast<HRESULT>(0x80040081L);

enum SearchMode : int {
  kSearchNext = 0,       // the next point after the time
  kSearchPrevious = 1,   // the point before (the one before it when the time is one)
  kSearchNearest = 2,    // a tie goes to the earlier point
  kSearchAtOrAfter = 3,
  kSearchAtOrBefore = 4,
  kSearchFirst = 5,
  kSearchEnd = 6,        // the last entry plus its k steps
};

// The last entry not after `time`, or 0.
std::uint32_t FindTimeIndex(const std::uint32_t* table, std::uint32_t count, double time);
// E_INVALIDARG for no table; KV_S_NO_POINT when there is no such point; a
// mode above 6 answers S_OK and leaves `result` alone.
HRESULT SearchTable(const std::uint32_t* table, std::uint32_t count, double step, std::uint32_t subdivisions,
                    double time, double* result, int mode);

class CKVEditPointTable {
 public:
  struct StreamRecord {
    std::uint32_t number = 0;
    std::uint32_t kind = 0;  // 1 video, 2 audio, 0 other
    std::vector<std::uint32_t> times;
    std::uint32_t subdivisions = 0;
    double step = 0;
    CRefString codecCode;
    std::uint32_t codecFlavor = 0;
  };

  CKVEditPointTable() = default;
  CKVEditPointTable(const CKVEditPointTable&) = delete;
  CKVEditPointTable& operator=(const CKVEditPointTable&) = delete;
  virtual ~CKVEditPointTable();

  // Builds both tables (a second Read starts afresh). Stops at the first
  // failure: the file information's, the reader's, E_OUTOFMEMORY,
  // 0x80040009 without a properties header, KV_E_INDEX_DAMAGED.
  HRESULT Read(const char* path);

  bool HasKeyframes() const { return keyframes_ != nullptr; }
  bool HasEditPoints() const { return editPoints_ != nullptr; }
  // E_INVALIDARG without the table.
  HRESULT SearchKeyframes(double time, double* result, int mode) const;
  HRESULT SearchEditPoints(double time, double* result, int mode) const;

  // Null without the table.
  const StreamRecord* KeyframeRecord() const { return keyframes_; }
  const StreamRecord* EditPointRecord() const { return editPoints_; }
  const std::vector<StreamRecord>& Streams() const { return streams_; }

 private:
  // Also gives the properties header the file information's reader read.
  HRESULT BuildRecords(const char* path, CKVStreamReader* headers, std::vector<std::uint8_t>& properties);
  HRESULT ReadIndex(CBufferedFile& file, const CKVProperties& properties);
  HRESULT ReadPacketTimes(const char* path);
  StreamRecord* FindStream(std::uint32_t number);
  // Frees the records, their tables' storage kept for the next read.
  void FreeRecords();

  CRefString path_;
  std::vector<StreamRecord> streams_;
  long keyframeStream_ = -1;
  long editPointStream_ = -1;
  const StreamRecord* keyframes_ = nullptr;
  const StreamRecord* editPoints_ = nullptr;
};

// The edit point at or before `time`, else the time itself, in whole ms.
std::uint32_t SnapToEditPoint(const CKVEditPointTable* table, double time);
// direction 0: the previous point, 1: the next; the time itself when there
// is none, no table or another direction. Keyframes are snapped to edit points.
std::uint32_t FindAdjacentKeyframe(const CKVEditPointTable* table, std::uint32_t time, int direction);
std::uint32_t FindAdjacentEditPoint(const CKVEditPointTable* table, std::uint32_t time, int direction);

}  // namespace editor
