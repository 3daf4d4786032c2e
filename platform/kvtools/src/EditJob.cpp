#include "EditJob.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <set>

#include "HeaderSet.h"
#include "FormatReader.h"
#include "MergeText.h"
#include "core/util/FileBeside.h"
#include "core/util/MoveOver.h"
#include "core/util/WholeWrite.h"
#include "media/FileReader.h"
#include "media/MediaProperties.h"

namespace kvtools {

namespace {

using editor::CKVMediaProperties;
using editor::CKVStreamReader;
using editor::PacketInfo;

// Packets of several streams are interleaved only roughly by time; reading
// stops this far past mark-out.
constexpr std::uint32_t kReadPastOut = 5000;

// A write copies whole files: fewer, larger reads and writes than the media
// library's page-sized ones cost the system far less per byte.
constexpr std::uint32_t kCopyBlock = 1024 * 1024;

// A cut whose mark-in has no keyframe after it.
constexpr std::uint32_t kNoKeyframe = 0xFFFFFFFF;

struct Source {
  std::unique_ptr<CKVStreamReader> reader;
  std::uint32_t duration = 0;
};

// Where a stream stands on the output's time line: its last packet's time and
// the step to the one before, so that what is appended can follow it.
struct StreamEnd {
  std::uint64_t last = 0;
  std::uint64_t interval = 0;
  std::uint32_t packets = 0;
};

struct MergedStream {
  std::uint16_t number = 0;
  std::string mime;
  std::vector<MergeItem> items;
  std::size_t next = 0;
};

HRESULT OpenSource(const std::string& path, Source& source, std::string& error) {
  source.reader = editor::OpenMediaFile(path.c_str(), false, kCopyBlock);
  if (!source.reader || !dynamic_cast<editor::CKVFileReader*>(source.reader.get())) {
    HeaderSet headers;
    const HRESULT probe = headers.Read(path.c_str());
    error = "cannot read " + path;
    return FAILED(probe) ? probe : KV_E_DAMAGED;
  }
  // Past the format's offsets its index cannot be where the header says.
  if (std::uint64_t(source.reader->File().GetSize()) > editor::kMaxFileSize) {
    error = path + " is larger than the format addresses";
    return KV_E_TOO_LARGE;
  }
  std::uint32_t size = 0;
  editor::CKVProperties props;
  const std::uint8_t* bytes = source.reader->GetPropertiesHeader(size);
  if (bytes == nullptr || props.Unpack(bytes, size) != S_OK) {
    error = path + " has no properties header";
    return KV_E_DAMAGED;
  }
  source.duration = props.GetDuration();
  return S_OK;
}

// What an appended file's stream must share with the output's: the headers
// the output keeps describe its packets too, so its type data (codec,
// picture size, frame rate, sample format) must be theirs.
struct StreamKind {
  std::uint16_t number = 0;
  std::string mime;
  std::vector<std::uint8_t> typeData;
  bool operator==(const StreamKind&) const = default;
};

std::vector<StreamKind> StreamList(CKVStreamReader& reader) {
  std::vector<StreamKind> list;
  for (std::uint16_t slot = 0; slot < reader.GetStreamCount(); ++slot) {
    std::uint32_t size = 0;
    const std::uint8_t* bytes = reader.GetStreamHeader(slot, size);
    CKVMediaProperties header;
    if (bytes != nullptr && header.Unpack(bytes, size) == S_OK)
      list.push_back({header.GetStreamNumber(), header.GetMimeTypeBytes(), header.GetTypeSpecificData()});
  }
  return list;
}

// Where the cut begins: the first keyframe at or after mark-in of the video
// stream whose keyframes the editor snaps to and its preview shows (the first
// one with a bit rate in a single-rate file, the one of the highest rate in a
// multi-rate file). The file's time 0 is that keyframe's, so it opens on that
// picture; every other stream begins on its own first keyframe from there, at
// its own time. Without video or an index: mark-in.
std::uint32_t CutStart(CKVStreamReader& reader, std::uint32_t markIn) {
  struct Kind {
    bool video = false;
    std::uint32_t rate = 0;
  };
  std::vector<Kind> kinds(reader.GetStreamCount());
  bool multiRate = false;
  for (std::uint16_t slot = 0; slot < kinds.size(); ++slot) {
    std::uint32_t size = 0;
    const std::uint8_t* bytes = reader.GetStreamHeader(slot, size);
    CKVMediaProperties header;
    if (bytes == nullptr || header.Unpack(bytes, size) != S_OK) continue;
    kinds[slot] = {IsVideoType(header.GetMimeTypeBytes()), header.Get(CKVMediaProperties::kAvgBitRate)};
    multiRate = multiRate || IsLogicalType(header.GetMimeTypeBytes());
  }
  int chosen = -1;
  std::uint32_t bestRate = 0;
  for (std::uint16_t slot = 0; slot < kinds.size(); ++slot) {
    if (!kinds[slot].video || kinds[slot].rate <= bestRate) continue;
    chosen = slot;
    bestRate = kinds[slot].rate;
    if (!multiRate) break;
  }
  if (chosen < 0) return markIn;
  const editor::IndexList* index = reader.GetIndex(static_cast<std::uint16_t>(chosen));
  if (index == nullptr || index->empty()) return markIn;
  std::uint32_t start = kNoKeyframe;
  for (const editor::IndexRecord& record : *index) {
    if (record.timestamp >= markIn) start = std::min(start, record.timestamp);
  }
  return start;
}

// The write in progress: the new file, its progress and its end.
class Output {
 public:
  Output(const EditRequest& request, std::uint64_t timeline)
      : request_(request), timeline_(std::max<std::uint64_t>(timeline, 1)) {}
  ~Output() {
    writer_.reset();
    if (!temp_.empty()) DeleteFileA(temp_.c_str());
  }

  HRESULT Create(std::string& error) {
    // Refused before anything is written, as the move at the end would be.
    if (IsReadOnlyFile(request_.target)) {
      error = request_.target + " is read-only";
      return KV_E_IN_USE;
    }
    temp_ = MakeFileBeside(request_.target, "kvt");
    if (temp_.empty()) {
      const DWORD failure = GetLastError();
      error = "cannot create a file beside " + request_.target;
      return OpenError(failure);
    }
    writer_ = editor::CKVFileWriter::Create(temp_.c_str(), kCopyBlock, false);
    if (!writer_) {
      error = "cannot write " + temp_;
      return KV_E_FILE;
    }
    return S_OK;
  }
  editor::CKVFileWriter& Writer() { return *writer_; }

  HRESULT Put(PacketInfo& info, const std::uint8_t* payload, std::uint32_t length, std::uint64_t timelinePosition) {
    const HRESULT written = writer_->WritePacket(info, payload, length);
    if (FAILED(written)) return WriteFailure();
    ++packets_;
    return Report(static_cast<std::uint32_t>(std::min<std::uint64_t>(99, timelinePosition * 99 / timeline_)));
  }

  HRESULT Report(std::uint32_t percent) {
    if (request_.sink == nullptr || percent <= reported_) return S_OK;
    reported_ = percent;
    return request_.sink->OnProgress(percent) == KV_E_CANCELLED ? KV_E_CANCELLED : S_OK;
  }

  std::uint32_t Packets() const { return packets_; }

  // Finishes the new file, adds the clip chunk and puts it in the target's
  // place, but only a file that opens as the editor and the tools open one
  // (its headers and index read, and it lasts longer than 0 ms): else the
  // target stays as it was.
  HRESULT Finish(std::string& error) {
    HRESULT result = writer_->FinishFile(true);
    if (FAILED(result)) return WriteFailure();
    const std::uint64_t written = writer_->File().TellWrite();
    writer_.reset();
    result = AppendTrailer(written);
    if (FAILED(result)) return result;
    result = ReadBack(error);
    if (FAILED(result)) return result;
    // The last moment a cancel still leaves the target as it was: the
    // finishing took long enough for one to come after the last report.
    if (request_.sink && request_.sink->OnProgress(reported_) == KV_E_CANCELLED) return KV_E_CANCELLED;
    const DWORD moved = MoveOver(temp_, request_.target);
    if (moved != ERROR_SUCCESS) {
      error = "cannot replace " + request_.target;
      return OpenError(moved);
    }
    temp_.clear();
    return S_OK;
  }

 private:
  HRESULT WriteFailure() {
    if (writer_->GetStatus() == editor::KV_E_TOO_LARGE) return KV_E_TOO_LARGE;
    return writer_->File().GetLastError() == ENOSPC ? KV_E_DISK_FULL : KV_E_FILE;
  }

  HRESULT ReadBack(std::string& error) const {
    Source written;
    HeaderSet headers;
    if (FAILED(OpenSource(temp_, written, error)) || FAILED(headers.Read(temp_.c_str())) ||
        headers.propertiesBytes.empty() || written.duration == 0) {
      error = "what was written for " + request_.target + " would not open";
      return KV_E_DAMAGED;
    }
    return S_OK;
  }

  // After the `written` bytes of the finished file, which the writer kept
  // within the format's offsets: the trailer must stay within them too.
  HRESULT AppendTrailer(std::uint64_t written) {
    const std::vector<std::uint8_t> trailer = request_.clip.PackTrailer();
    if (written + trailer.size() > editor::kMaxFileSize) return KV_E_TOO_LARGE;
    HANDLE file = CreateFileA(temp_.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return OpenError(GetLastError());
    const DWORD failure = WriteWhole(file, trailer.data(), trailer.size());
    CloseHandle(file);
    if (failure != ERROR_SUCCESS) return OpenError(failure) == KV_E_DISK_FULL ? KV_E_DISK_FULL : KV_E_FILE;
    return S_OK;
  }

  const EditRequest& request_;
  std::uint64_t timeline_;
  std::unique_ptr<editor::CKVFileWriter> writer_;
  std::string temp_;
  std::uint32_t packets_ = 0;
  std::uint32_t reported_ = 0;
};

class EditRun {
 public:
  EditRun(const EditRequest& request, std::string& error) : request_(request), error_(error) {}

  HRESULT Run() {
    HRESULT result = OpenSource(request_.source, main_, error_);
    if (FAILED(result)) return result;
    if (request_.cut) {
      if (request_.markOut <= request_.markIn) return KV_E_BAD_SELECTION;
      start_ = CutStart(*main_.reader, request_.markIn);
      // No picture of the selection can begin the file.
      if (start_ == kNoKeyframe || start_ >= request_.markOut) return KV_E_EMPTY_SELECTION;
      // The last packets may lie on the length itself: a mark-out there or
      // beyond keeps everything after the cut's start.
      if (request_.markOut < main_.duration) end_ = request_.markOut;
    }
    result = Prepare();
    if (FAILED(result)) return result;

    const std::uint32_t firstPart = std::min(end_, std::max(main_.duration, start_)) - start_;
    std::uint64_t timeline = firstPart;
    for (const Source& other : appended_) timeline += other.duration;
    result = CheckMergedWithin(timeline);
    if (FAILED(result)) return result;
    Output output(request_, timeline);
    result = output.Create(error_);
    if (SUCCEEDED(result)) result = WriteHeaders(output.Writer());
    if (SUCCEEDED(result)) result = CopyPackets(output, main_, start_, end_, 0);
    for (Source& other : appended_) {
      if (FAILED(result)) break;
      result = CopyPackets(output, other, 0, 0xFFFFFFFF, WrittenEnd());
    }
    const std::uint64_t offset = WrittenEnd();
    if (SUCCEEDED(result)) result = FlushMerged(output, 0xFFFFFFFF, offset);
    // A cut that keeps no time of its own is too short, whatever is appended:
    // none of its packets, or those of its first instant only (a file of one
    // instant lasts 0 ms, which nothing opens).
    if (SUCCEEDED(result) && (output.Packets() == 0 || (request_.cut && selectedEnd_ == 0))) result = KV_E_EMPTY_SELECTION;
    // The sources go first: the target may be the source itself.
    main_.reader.reset();
    appended_.clear();
    if (SUCCEEDED(result)) result = output.Finish(error_);
    // The target has its new file: a cancel now comes too late to undo the
    // write, and must not be answered as if it had stopped it.
    if (SUCCEEDED(result)) output.Report(100);
    return result;
  }

 private:
  // Opens the appended files and reads the merge texts before anything is written.
  HRESULT Prepare() {
    const auto streams = StreamList(*main_.reader);
    std::uint16_t nextNumber = 0;
    for (const auto& stream : streams) nextNumber = std::max<std::uint16_t>(nextNumber, stream.number + 1);
    for (const EditOperation& operation : request_.operations) {
      if (operation.kind == EditOperation::kAppend) {
        Source other;
        HRESULT result = OpenSource(operation.path, other, error_);
        if (FAILED(result)) return result;
        if (StreamList(*other.reader) != streams) {
          error_ = operation.path + " does not have the same streams";
          return KV_E_STREAMS_DIFFER;
        }
        appended_.push_back(std::move(other));
        continue;
      }
      MergedStream merged;
      merged.mime = operation.kind == EditOperation::kImageMap ? "application/x-qv-imagemap" : "application/x-qv-tavievent";
      const char* kind = operation.kind == EditOperation::kImageMap ? "imagemap" : "tavievent";
      HRESULT result = ReadMergeText(operation.path.c_str(), merged.items, error_);
      if (FAILED(result)) {
        error_ = operation.path + ": " + error_;
        return result;
      }
      merged.number = nextNumber;
      bool replaced = false;
      for (const auto& stream : streams) {
        if (stream.mime.find(kind) != std::string::npos) {
          merged.number = stream.number;
          replaced = true;
        }
      }
      // A later merge of the same kind replaces an earlier one.
      merged_.erase(std::remove_if(merged_.begin(), merged_.end(),
                                   [&](const MergedStream& earlier) { return earlier.number == merged.number; }),
                    merged_.end());
      if (!replaced) ++nextNumber;
      merged_.push_back(std::move(merged));
    }
    return S_OK;
  }

  // A merged item past the output's end would stretch the written file's
  // length to its time.
  HRESULT CheckMergedWithin(std::uint64_t length) {
    for (const MergedStream& merged : merged_) {
      if (!merged.items.empty() && merged.items.back().time > length) {
        error_ = "an item at " + std::to_string(merged.items.back().time) + " ms lies past the end of the clip (" +
                 std::to_string(length) + " ms)";
        return KV_E_BAD_MERGE_TEXT;
      }
    }
    return S_OK;
  }

  // Where an appended file begins: after every stream's last packet by that
  // stream's own step, so each stream's times rise across the join.
  std::uint64_t WrittenEnd() const {
    std::uint64_t end = 0;
    for (const auto& [number, stream] : ends_) {
      if (stream.packets != 0) end = std::max(end, stream.last + std::max<std::uint64_t>(stream.interval, 1));
    }
    return end;
  }

  bool IsReplaced(std::uint16_t number) const {
    for (const MergedStream& merged : merged_) {
      if (merged.number == number) return true;
    }
    return false;
  }

  HRESULT WriteHeaders(editor::CKVFileWriter& writer) {
    CKVStreamReader& reader = *main_.reader;
    for (std::uint16_t slot = 0; slot < reader.GetStreamCount(); ++slot) {
      std::uint32_t size = 0;
      const std::uint8_t* bytes = reader.GetStreamHeader(slot, size);
      CKVMediaProperties header;
      if (bytes == nullptr || header.Unpack(bytes, size) != S_OK) return KV_E_DAMAGED;
      if (IsReplaced(header.GetStreamNumber())) continue;
      HRESULT result = writer.AddHeader(size, bytes);
      if (FAILED(result)) return KV_E_FILE;
    }
    for (const MergedStream& merged : merged_) {
      CKVMediaProperties header;
      header.SetStreamNumber(merged.number);
      header.SetMimeType(merged.mime.c_str());
      header.SetStreamName(merged.mime.find("imagemap") != std::string::npos ? "Image map" : "Events");
      std::vector<std::uint8_t> bytes(header.GetSize());
      header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
      if (FAILED(writer.AddHeader(static_cast<std::uint32_t>(bytes.size()), bytes.data()))) return KV_E_FILE;
    }
    const std::vector<std::uint8_t> content = request_.clip.PackContent();
    if (FAILED(writer.AddHeader(static_cast<std::uint32_t>(content.size()), content.data()))) return KV_E_FILE;
    return FAILED(writer.WriteHeaders()) ? KV_E_FILE : S_OK;
  }

  // The merged items up to `time` on the output's time line.
  HRESULT FlushMerged(Output& output, std::uint32_t time, std::uint64_t timelinePosition) {
    for (MergedStream& merged : merged_) {
      for (; merged.next < merged.items.size() && merged.items[merged.next].time <= time; ++merged.next) {
        const MergeItem& item = merged.items[merged.next];
        PacketInfo info;
        info.streamNumber = merged.number;
        info.timestamp = item.time;
        info.flags = editor::kKeyframe;
        const HRESULT result = output.Put(info, reinterpret_cast<const std::uint8_t*>(item.text.data()),
                                          static_cast<std::uint32_t>(item.text.size()), timelinePosition);
        if (FAILED(result)) return result;
      }
    }
    return S_OK;
  }

  // The packets of [from, to) of `source`, moved to start at `offset`. Each
  // stream begins on its own first keyframe there: the delta packets before
  // it have nothing to decode from, and the writer would take the first
  // packet of a stream for a keyframe.
  HRESULT CopyPackets(Output& output, Source& source, std::uint32_t from, std::uint32_t to, std::uint64_t offset) {
    CKVStreamReader& reader = *source.reader;
    if (from > 0) {
      std::uint32_t actual = 0;
      if (FAILED(reader.Seek(from, actual))) return KV_E_DAMAGED;
    }
    std::set<std::uint16_t> begun;
    PacketInfo info;
    std::uint32_t length = 0;
    while (const std::uint8_t* payload = reader.GetNextPacket(info, length)) {
      const std::uint32_t time = info.timestamp;
      const bool within = time >= from && time < to && !IsReplaced(info.streamNumber);
      if (within && (info.flags & editor::kKeyframe)) begun.insert(info.streamNumber);
      const bool keep = within && begun.count(info.streamNumber) != 0;
      if (keep && &source == &main_) selectedEnd_ = std::max(selectedEnd_, time - from);
      HRESULT result = S_OK;
      if (keep) {
        const std::uint64_t moved = offset + (time - from);
        if (moved > 0xFFFFFFFFull) {
          reader.ReleasePacket(payload);
          error_ = "the joined file would be longer than its times can say";
          return KV_E_FILE;
        }
        result = FlushMerged(output, static_cast<std::uint32_t>(moved), moved);
        info.timestamp = static_cast<std::uint32_t>(moved);
        if (SUCCEEDED(result)) result = output.Put(info, payload, length, moved);
        StreamEnd& end = ends_[info.streamNumber];
        if (end.packets != 0 && moved > end.last) end.interval = moved - end.last;
        end.last = moved;
        ++end.packets;
      }
      reader.ReleasePacket(payload);
      if (FAILED(result)) return result;
      if (to != 0xFFFFFFFF && time >= to && time - to > kReadPastOut) break;
    }
    if (FAILED(reader.GetStatus())) {
      error_ = std::string("a packet of ") + reader.GetPath() + " is damaged";
      return KV_E_DAMAGED;
    }
    return S_OK;
  }

  const EditRequest& request_;
  std::string& error_;
  Source main_;
  std::vector<Source> appended_;
  std::vector<MergedStream> merged_;
  std::map<std::uint16_t, StreamEnd> ends_;
  // The latest time on the output's time line of a packet kept from the source.
  std::uint32_t selectedEnd_ = 0;
  std::uint32_t start_ = 0;
  std::uint32_t end_ = 0xFFFFFFFF;
};

}  // namespace

HRESULT RunEdit(const EditRequest& request, std::string& error) {
  error.clear();
  return EditRun(request, error).Run();
}

}  // namespace kvtools
