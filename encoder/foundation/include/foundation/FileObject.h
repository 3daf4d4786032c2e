#pragma once
// Files behind one interface, so a caller can take a descriptor-based file
// or a memory-mapped one. Every operation leaves its status as the last
// error (0 after a success). Operations a kind of file does not offer fail
// with E_FAIL (or -1 for counts and positions).
#include <windows.h>

#include <cstdint>
#include <memory>

#include "interfaces/Buffer.h"

// Open flags, those of the C runtime's open.
enum FileOpenFlags : int {
  kFileRead = 0x0,
  kFileWrite = 0x1,
  kFileReadWrite = 0x2,
  kFileAccessMask = 0x3,
  kFileAppend = 0x8,
  kFileCreate = 0x100,
  kFileTruncate = 0x200,
  kFileExclusive = 0x400,
};

// Read and write permission for files created.
inline constexpr int kFilePermission = 0x180;

class FileObject {
 public:
  enum Kind { kDiskFile = 0, kMappedFile = 1 };

  virtual ~FileObject() = default;

  HRESULT GetLastError() const { return lastError_; }
  // A new empty file in the temporary folder, its name (MAX_PATH characters)
  // starting with `prefix`: 1 on success, else 0.
  int MakeTempFileName(const char* prefix, char* name);

  virtual HRESULT Create(const char* path, int permission);
  // `text` selects translated text mode instead of untranslated bytes.
  virtual HRESULT Open(const char* path, int flags, bool text);
  virtual HRESULT OpenShared(const char* path, int flags, int shareMode, bool text);
  virtual HRESULT Close();
  virtual int64_t Size();
  // Origins are those of the C runtime's seek: 0 start, 1 current, 2 end.
  virtual HRESULT Seek(long offset, int origin);
  virtual HRESULT Rewind();
  virtual long Tell();
  // Counts of bytes, or -1.
  virtual int Read(void* buffer, unsigned length);
  virtual int Write(const void* data, unsigned length);
  virtual HRESULT Delete(const char* path);
  // A new buffer of the next bytes, at most `length` of them.
  virtual HRESULT ReadIntoBuffer(unsigned length, IKSOBuffer** buffer);
  // The next `length` bytes as a buffer over a mapped view of the file.
  virtual HRESULT ReadMappedView(unsigned length, IKSOBuffer** buffer);

 protected:
  FileObject() = default;
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  // Keeps `status` as the last error and returns it.
  HRESULT Status(HRESULT status) { return lastError_ = status; }

 private:
  HRESULT lastError_ = S_OK;
};

// A DiskFile for kind 0, a MappedFile for kind 1, else null.
std::unique_ptr<FileObject> CreateFileObject(int kind);
