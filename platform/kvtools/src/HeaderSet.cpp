/*
 * Loads a media file's header chunks into memory without reading its packets. Read walks the
 * chunks from the start, checks each size before allocating for it, and stops at the data chunk,
 * of which it keeps only the leading fields. It then looks for an optional trailer at the end of
 * the file. Results are added to the members as it goes, so Read needs a fresh HeaderSet, and one
 * that failed may be partly filled.
 */
#include "HeaderSet.h"

#include "FormatReader.h"

#include "media/ByteFields.h"
#include "media/Chunk.h"
#include "media/StreamReader.h"
#include "kvtools/KVToolsFaces.h"

namespace kvtools {

namespace {

using editor::FourCC;
using editor::ReadU32At;

// Larger header chunks are not written by any writer of the format.
constexpr std::uint32_t kMaxHeaderChunk = 16u << 20;
// Bounds the chunk loop, whose count comes from the file itself.
constexpr std::uint32_t kMaxHeaderCount = 4096;
// The data chunk's own fields; its size spans every packet after them.
constexpr std::uint32_t kDataHeaderSize = 18;

class ReadHandle {
 public:
  // Sharing read, write and delete lets the open succeed while another program holds the file for
  // writing.
  explicit ReadHandle(const char* path)
      : handle_(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ReadHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  // A failed query gives 0, which makes Read refuse the file at its first chunk.
  std::uint64_t Size() const {
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
  }
  // A short read counts as failure, so callers never use a partly filled buffer.
  bool ReadAt(std::uint64_t offset, void* bytes, std::uint32_t length) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD got = 0;
    return SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) && ReadFile(handle_, bytes, length, &got, nullptr) &&
           got == length;
  }

 private:
  HANDLE handle_;
};

}  // namespace

// Access denied is reported as in use, together with the sharing and lock errors.
HRESULT OpenError(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED:
      return KV_E_IN_USE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return KV_E_DISK_FULL;
    default:
      return KV_E_FILE;
  }
}

HRESULT HeaderSet::Read(const char* path) {
  ReadHandle file(path);
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? KV_E_NOT_FOUND : OpenError(error);
  }
  // A file past what the format's offsets address, or whose headers say its
  // data runs past it, is refused before any more is read: its index cannot
  // be found.
  const std::uint64_t fileSize = file.Size();
  if (fileSize > editor::kMaxFileSize) return KV_E_TOO_LARGE;
  std::uint64_t offset = 0;
  // Starts at 1 so that the file header is read; that header then supplies the real count.
  std::uint32_t count = 1;
  bool haveData = false;
  for (std::uint32_t i = 0; i < count && !haveData; ++i) {
    std::uint8_t head[editor::CKVChunk::kHeaderSize];
    if (!file.ReadAt(offset, head, sizeof head)) return KV_E_DAMAGED;
    const std::uint32_t id = ReadU32At(head);
    const std::uint32_t size = ReadU32At(head + 4);
    if (i == 0 && id != FourCC(".KVF")) return KV_E_DAMAGED;
    const bool data = id == FourCC("DATA");
    // The sum is 64-bit and cannot wrap. Testing it first reports an oversized data chunk as too
    // large rather than damaged.
    if (offset + size > editor::kMaxFileSize) return KV_E_TOO_LARGE;
    // Earlier passes kept offset within fileSize, so the subtraction cannot go below zero.
    if (size < sizeof head || (!data && size > kMaxHeaderChunk) || size > fileSize - offset) return KV_E_DAMAGED;
    // A data chunk of 5,000,000 bytes is kept as 18, while offset still advances by the full size.
    const std::uint32_t kept = data && size > kDataHeaderSize ? kDataHeaderSize : size;
    std::vector<std::uint8_t> chunk(kept);
    if (!file.ReadAt(offset, chunk.data(), kept)) return KV_E_DAMAGED;
    if (id == FourCC(".KVF")) {
      editor::CKVFileHeader header;
      if (i != 0 || header.Unpack(chunk.data(), size) != S_OK) return KV_E_DAMAGED;
      count = header.GetHeaderCount();
      if (count > kMaxHeaderCount) return KV_E_DAMAGED;
    } else if (id == FourCC("PROP")) {
      if (properties.Unpack(chunk.data(), size) != S_OK) return KV_E_DAMAGED;
      propertiesBytes = chunk;
    } else if (id == FourCC("MDPR")) {
      auto stream = std::make_unique<editor::CKVMediaProperties>();
      if (!editor::CKVMediaProperties::IsComplete(chunk.data(), size) || stream->Unpack(chunk.data(), size) != S_OK) {
        return KV_E_DAMAGED;
      }
      multiRate = multiRate || IsLogicalType(stream->GetMimeTypeBytes());
      streams.push_back(std::move(stream));
    } else if (id == FourCC("CONT")) {
      clip.UnpackContent(chunk.data(), size);
    } else if (id == FourCC("DATA")) {
      haveData = true;
    } else {
      return KV_E_DAMAGED;
    }
    chunks.push_back(std::move(chunk));
    offset += size;
  }
  // The properties and data chunks are required; stream and content chunks may be absent.
  if (!haveData || propertiesBytes.empty()) return KV_E_DAMAGED;

  std::uint8_t tail[kTrailerTailSize];
  if (fileSize >= offset + sizeof tail && file.ReadAt(fileSize - sizeof tail, tail, sizeof tail) &&
      ReadU32At(tail + 4) == FourCC("KVCL")) {
    // The size covers the whole trailer, tail included: in a 10,000-byte file, 300 means it starts
    // at 9,700. It must fit after the data chunk. A trailer that fails these checks is passed over
    // and the file is still accepted.
    const std::uint32_t size = ReadU32At(tail);
    if (size >= sizeof tail && size <= kMaxHeaderChunk && size <= fileSize - offset) {
      std::vector<std::uint8_t> chunk(size);
      if (file.ReadAt(fileSize - size, chunk.data(), size)) clip.UnpackTrailer(chunk);
    }
  }
  return S_OK;
}

}  // namespace kvtools
