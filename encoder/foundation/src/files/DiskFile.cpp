/*
 * Reads and writes a disk file through one C run-time descriptor, with kNoDescriptor standing for
 * closed. Create, the two open calls and Delete first close whatever is open, so an object holds
 * at most one file and a failed open leaves it closed. Read, Write, Seek and Tell share the
 * descriptor's own file position. ReadIntoBuffer builds on Size and Read.
 */
#include "foundation/DiskFile.h"

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "foundation/ByteBuffer.h"

namespace {

// The status of a failed open or delete: access denied, or not possible at all.
HRESULT DeniedOr(HRESULT other) {
  // Depends on errno, so it must be called before another run-time call can change it.
  return errno == EACCES ? ResultFromWin32(ERROR_ACCESS_DENIED) : other;
}

}  // namespace

DiskFile::~DiskFile() {
  CloseDescriptor();
}

void DiskFile::CloseDescriptor() {
  if (IsOpen()) _close(descriptor_);
  descriptor_ = kNoDescriptor;
}

HRESULT DiskFile::Create(const char* path, int permission) {
  CloseDescriptor();
  const int descriptor = path ? _creat(path, permission) : -1;
  if (descriptor < 0) return Status(KSO_E_CANTOPEN);
  descriptor_ = descriptor;
  return Status(S_OK);
}

HRESULT DiskFile::OpenWith(const char* path, int flags, int shareMode, bool text) {
  CloseDescriptor();
  if (!path) return Status(KSO_E_CANTOPEN);
  const int mode = flags | (text ? _O_TEXT : _O_BINARY);
  // Truncation happens in a first open that denies all sharing. It fails while the file is open
  // elsewhere, so a file in use is not emptied. That descriptor is then closed, because the
  // caller's share mode can only be applied by opening again.
  if (flags & kFileTruncate) {
    const int exclusive = _sopen(path, mode, _SH_DENYRW, kFilePermission);
    if (exclusive < 0) return Status(KSO_E_CANTOPEN);
    _close(exclusive);
  }
  const int descriptor = _sopen(path, mode, shareMode, kFilePermission);
  if (descriptor < 0) return Status(DeniedOr(KSO_E_CANTOPEN));
  descriptor_ = descriptor;
  return Status(S_OK);
}

HRESULT DiskFile::Open(const char* path, int flags, bool text) {
  const HRESULT hr = OpenWith(path, flags, _SH_DENYNO, text);
  // A plain open reports every failure alike.
  return FAILED(hr) ? Status(KSO_E_CANTOPEN) : hr;
}

HRESULT DiskFile::OpenShared(const char* path, int flags, int shareMode, bool text) {
  return OpenWith(path, flags, shareMode, text);
}

HRESULT DiskFile::Close() {
  if (!IsOpen()) return Status(KSO_E_FILEIO);
  const int result = _close(descriptor_);
  // The descriptor is forgotten even when _close reports an error, so it cannot be closed twice.
  // Closing a file that is not open counts as an error here, unlike in CloseDescriptor.
  descriptor_ = kNoDescriptor;
  return Status(result == 0 ? S_OK : KSO_E_FILEIO);
}

// Asks the descriptor instead of seeking to the end, so the file position stays where it is. A
// result of 0 means either an empty file or a failure.
int64_t DiskFile::Size() {
  struct _stati64 status;
  if (!IsOpen() || _fstati64(descriptor_, &status) != 0) return 0;
  Status(S_OK);
  return status.st_size;
}

HRESULT DiskFile::Seek(long offset, int origin) {
  if (!IsOpen() || _lseek(descriptor_, offset, origin) < 0) return Status(KSO_E_FILEIO);
  return Status(S_OK);
}

HRESULT DiskFile::Rewind() {
  return Seek(0, SEEK_SET);
}

long DiskFile::Tell() {
  const long position = IsOpen() ? _tell(descriptor_) : -1;
  Status(position < 0 ? KSO_E_FILEIO : S_OK);
  return position;
}

// The count can be smaller than length, and 0 at the end of the file is a success; only -1 is a
// failure.
int DiskFile::Read(void* buffer, unsigned length) {
  const int count = IsOpen() && buffer ? _read(descriptor_, buffer, length) : -1;
  Status(count < 0 ? KSO_E_FILEIO : S_OK);
  return count;
}

int DiskFile::Write(const void* data, unsigned length) {
  const int count = IsOpen() && data ? _write(descriptor_, data, length) : -1;
  Status(count < 0 ? KSO_E_FILEIO : S_OK);
  return count;
}

HRESULT DiskFile::Delete(const char* path) {
  CloseDescriptor();
  if (!path || _unlink(path) != 0) return Status(path ? DeniedOr(KSO_E_CANTOPEN) : KSO_E_CANTOPEN);
  return Status(S_OK);
}

HRESULT DiskFile::ReadIntoBuffer(unsigned length, IKSOBuffer** buffer) {
  if (!buffer) return Status(E_POINTER);
  *buffer = nullptr;
  // A closed file has no size to read: an empty buffer would pass for an empty file.
  if (!IsOpen()) return Status(E_FAIL);
  const int64_t size = Size();
  // Asking for 4096 bytes of a 100-byte file from its start gives a buffer of 100. The comparison
  // is made in 64 bits, before the cast, so a very large file size is not cut short.
  const ULONG wanted = static_cast<ULONG>(size < static_cast<int64_t>(length) ? size : length);
  InterfacePtr<IKSOBuffer> bytes;
  if (FAILED(ByteBuffer::Create(wanted, bytes.Receive()))) return Status(E_FAIL);
  const int count = wanted > 0 ? Read(bytes->GetBuffer(), wanted) : 0;
  if (count < 0) return Status(KSO_E_FILEIO);
  // A short read fails as a whole, so the caller does not get a partly filled buffer.
  if (static_cast<ULONG>(count) != wanted) return Status(E_FAIL);
  *buffer = bytes.Get();
  // The caller needs a reference of its own, because bytes releases its one on return.
  bytes.Get()->AddRef();
  return Status(S_OK);
}
