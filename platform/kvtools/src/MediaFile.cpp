/*
 * Opens a media file's headers as a COM object and gathers edits in memory until one write applies
 * them together. Create fills in the path, headers and clip information; after that the setters
 * and AddOperation change members only and touch no file. Write copies this state into an
 * EditRequest for RunEdit and drops the pending operations once that succeeds. The clip getters
 * answer from the edited copy, so they show changes not yet written.
 */
#include "MediaFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ErrorDetail.h"
#include "FormatReader.h"

namespace kvtools {

HRESULT MediaFile::Create(const char* path, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!path || !*path) return KV_E_NOTHING;
  IUnknown* created = nullptr;
  HRESULT result = CreateAggregatable<MediaFile>(nullptr, &created);
  if (FAILED(result)) return result;
  // The pointer handed back is the AggregatableObject base's IUnknown, so the cast goes through
  // that base before it steps down to MediaFile.
  auto* file = static_cast<MediaFile*>(static_cast<AggregatableObject*>(created));
  file->path_ = path;
  result = file->headers_->Read(path);
  // A file of another format, or with damaged headers, opens with length 0:
  // the editor reports it as not editable.
  if (result == KV_E_DAMAGED) result = S_OK;
  // Any failure but KV_E_DAMAGED gives up the reference held here, and the caller's pointer stays
  // null.
  if (FAILED(result)) {
    created->Release();
    return result;
  }
  // With no properties chunk read, Write and AddOperation answer KV_E_DAMAGED and GetLength gives
  // 0.
  file->editable_ = !file->headers_->propertiesBytes.empty();
  file->clip_ = file->headers_->clip;
  *out = created;
  return S_OK;
}

void MediaFile::Shutdown() { DetachProgress(); }

HRESULT MediaFile::Write(const char* path) {
  if (!Editable()) return KV_E_DAMAGED;
  EditRequest request;
  request.source = path_;
  request.target = path ? path : path_;
  request.clip = clip_;
  // One mark is enough for a cut; the other falls back to the file's start or its duration. With
  // only a mark-out of 1000, the request covers 0 to 1000.
  request.cut = inSet_ || outSet_;
  request.markIn = inSet_ ? markIn_ : 0;
  request.markOut = outSet_ ? markOut_ : headers_->properties.GetDuration();
  request.operations = operations_;
  request.sink = sink_;
  std::string detail;
  const HRESULT result = RunEdit(request, detail);
  if (FAILED(result)) {
    NoteErrorDetail(result, detail);
    return result;
  }
  // Reached only on success, so a failed write keeps its operations for another try, while a
  // second write after a good one does not append or merge them again.
  operations_.clear();
  // The object now describes what it wrote over.
  if (path == nullptr) {
    // Read into a fresh set, so that a failed read leaves the old headers in use. The marks are
    // dropped because they were times in the file before the cut.
    auto reread = std::make_unique<HeaderSet>();
    if (SUCCEEDED(reread->Read(path_.c_str()))) headers_ = std::move(reread);
    inSet_ = outSet_ = false;
  }
  return S_OK;
}

HRESULT MediaFile::AttachProgress(IKVProgressSink* sink) {
  if (!sink) return E_POINTER;
  // The new reference is taken before the old one is released: attaching the same sink twice must
  // not let its count reach zero in between.
  sink->AddRef();
  DetachProgress();
  sink_ = sink;
  return S_OK;
}

HRESULT MediaFile::DetachProgress() {
  if (sink_) sink_->Release();
  sink_ = nullptr;
  return S_OK;
}

HRESULT MediaFile::GetProperties(IKVFileProperties** properties) {
  if (!properties) return E_POINTER;
  *properties = this;
  AddRef();
  return S_OK;
}

HRESULT MediaFile::AddOperation(EditOperation::Kind kind, const char* path) {
  if (!path || !*path) return E_INVALIDARG;
  if (!Editable()) return KV_E_DAMAGED;
  // Only the path is kept; a bad merge text or an unlike file shows up as the result of Write.
  operations_.push_back(EditOperation{kind, path});
  return S_OK;
}

HRESULT MediaFile::Append(const char* path) { return AddOperation(EditOperation::kAppend, path); }
HRESULT MediaFile::MergeImageMap(const char* path) { return AddOperation(EditOperation::kImageMap, path); }
HRESULT MediaFile::MergeEvents(const char* path) { return AddOperation(EditOperation::kEvents, path); }

HRESULT MediaFile::GetText(const std::string& value, char* text, std::uint32_t size) {
  if (!text || size == 0) return E_POINTER;
  // Room is kept for the terminator, and the check for size 0 above keeps size - 1 from wrapping.
  // "A title" in a buffer of 3 gives "A ".
  const std::size_t length = std::min<std::size_t>(value.size(), size - 1);
  std::memcpy(text, value.data(), length);
  text[length] = '\0';
  return S_OK;
}

HRESULT MediaFile::SetText(std::string& value, const char* text) {
  value = text ? text : "";
  return S_OK;
}

HRESULT MediaFile::GetValue(std::uint32_t value, std::uint32_t* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT MediaFile::SetValue(std::uint32_t& value, std::uint32_t given) {
  value = given;
  return S_OK;
}

HRESULT MediaFile::SetSelectionStart(std::uint32_t value) {
  markIn_ = value;
  inSet_ = true;
  return S_OK;
}

HRESULT MediaFile::SetSelectionEnd(std::uint32_t value) {
  markOut_ = value;
  outSet_ = true;
  return S_OK;
}

HRESULT MediaFile::GetMaxBitRate(std::uint32_t* value) { return GetValue(headers_->properties.GetMaxBitRate(), value); }
HRESULT MediaFile::GetPacketCount(std::uint32_t* value) { return GetValue(headers_->properties.GetPacketCount(), value); }
HRESULT MediaFile::GetStart(std::uint32_t* value) { return GetValue(0, value); }

HRESULT MediaFile::GetLength(std::uint32_t* value) {
  return GetValue(Editable() ? headers_->properties.GetDuration() : 0, value);
}

HRESULT MediaFile::GetHasVideo(std::uint32_t* value) {
  std::uint32_t video = 0;
  for (const auto& stream : headers_->streams) video |= IsVideoType(stream->GetMimeTypeBytes()) ? 1 : 0;
  return GetValue(video, value);
}

HRESULT MediaFile::GetStreamCount(std::uint32_t* value) {
  return GetValue(static_cast<std::uint32_t>(headers_->streams.size()), value);
}

// The largest over the video streams whose type data holds width (at 12) and height (at 14).
HRESULT MediaFile::GetVideoSize(std::uint32_t* width, std::uint32_t* height) {
  if (!width || !height) return E_POINTER;
  *width = *height = 0;
  for (const auto& stream : headers_->streams) {
    const std::vector<std::uint8_t>& data = stream->GetTypeSpecificData();
    // The height's two bytes at 14 need at least 16 bytes of data. Width and height are maximised
    // apart, so 320x100 and 160x240 would give 320x240.
    if (!IsVideoType(stream->GetMimeTypeBytes()) || data.size() < 16) continue;
    *width = std::max<std::uint32_t>(*width, editor::ReadU16At(data.data() + 12));
    *height = std::max<std::uint32_t>(*height, editor::ReadU16At(data.data() + 14));
  }
  return S_OK;
}

}  // namespace kvtools
