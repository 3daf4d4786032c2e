/*
 * Opens a file through Win32 and hands out parts of it as mapped views instead of copying bytes.
 * Open sets up the file handle, the size and one mapping for the whole file; ReadMappedView then
 * maps a piece at position_ and moves the position on. A view already handed out outlives Close,
 * because Windows keeps the mapped section alive until its last view is unmapped.
 */
#include "foundation/MappedFile.h"

#include <cstdio>

#include "core/InterfacePtr.h"
#include "core/Result.h"
#include "foundation/MappedView.h"

namespace {

DWORD Disposition(int flags) {
  // kFileExclusive counts only together with kFileCreate; CREATE_NEW then fails if the file
  // already exists.
  if ((flags & kFileCreate) && (flags & kFileExclusive)) return CREATE_NEW;
  if (flags & kFileCreate) return OPEN_ALWAYS;
  if (flags & kFileTruncate) return TRUNCATE_EXISTING;
  return OPEN_EXISTING;
}

HRESULT LastWin32Error() {
  return ResultFromWin32(GetLastError());
}

}  // namespace

HRESULT MappedFile::Open(const char* path, int flags, bool) {
  // Tested before Close, so a refused append leaves the file that is already open as it was.
  if (flags & kFileAppend) return Status(E_INVALIDARG);
  Close();
  const bool write = (flags & kFileAccessMask) != kFileRead;
  file_ = CreateFileA(path, write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, Disposition(flags), FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!IsOpen()) return Status(LastWin32Error());
  DWORD high = 0;
  const DWORD low = GetFileSize(file_, &high);
  // 0xFFFFFFFF is also a valid low half of a large size, so only GetLastError tells an error from
  // a real value.
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    // The error is taken before Close, whose own system calls could replace it.
    const HRESULT hr = LastWin32Error();
    Close();
    return Status(hr);
  }
  size_ = (static_cast<int64_t>(high) << 32) | low;
  // An empty file cannot be mapped; it opens with nothing to read.
  if (size_ > 0) {
    mapping_.Reset(CreateFileMappingA(file_, nullptr, (write ? PAGE_READWRITE : PAGE_READONLY) | SEC_COMMIT | SEC_NOCACHE,
                                      0, 0, nullptr));
    if (!mapping_.Get()) {
      const HRESULT hr = LastWin32Error();
      Close();
      return Status(hr);
    }
  }
  return Status(S_OK);
}

// Closing an object that is not open succeeds, so Open can call this without a test.
HRESULT MappedFile::Close() {
  mapping_.Reset();
  if (IsOpen()) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  size_ = 0;
  position_ = 0;
  return Status(S_OK);
}

int64_t MappedFile::Size() {
  return size_;
}

// Positions outside the file are accepted here. ReadMappedView refuses them when they are used,
// and Tell gives -1 for one that is negative or does not fit a long.
HRESULT MappedFile::Seek(long offset, int origin) {
  if (!IsOpen()) return Status(E_FAIL);
  switch (origin) {
    case SEEK_SET: position_ = static_cast<unsigned long>(offset); break;
    case SEEK_CUR: position_ += offset; break;
    case SEEK_END: position_ = size_ + offset; break;
    default: break;
  }
  return Status(S_OK);
}

long MappedFile::Tell() {
  if (!IsOpen() || position_ < 0 || position_ > 0x7FFFFFFF) return -1;
  return static_cast<long>(position_);
}

HRESULT MappedFile::ReadMappedView(unsigned length, IKSOBuffer** buffer) {
  if (!buffer) return Status(E_POINTER);
  *buffer = nullptr;
  if (!IsOpen() || position_ < 0 || position_ >= size_) return Status(E_FAIL);
  auto* view = new (std::nothrow) MappedView();
  if (!view) return Status(E_OUTOFMEMORY);
  InterfacePtr<IKSOBuffer> held(view);
  const HRESULT hr = view->Map(mapping_.Get(), static_cast<uint64_t>(position_), length);
  if (FAILED(hr)) return Status(hr);
  // The position moves only after a successful map, so a failed read can be tried again at the
  // same place.
  position_ += length;
  held.CopyTo(buffer);
  return Status(S_OK);
}
