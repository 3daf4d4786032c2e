/*
 * Creates file objects by kind and supplies the fallback behaviour they share. The fallback
 * operations refuse: they give E_FAIL, a size of 0, or -1 for counts and positions. A derived kind
 * replaces the ones it supports, as DiskFile does with Read and MappedFile with ReadMappedView. An
 * unknown kind gives null, so callers must test the result.
 */
#include "foundation/FileObject.h"

#include "foundation/DiskFile.h"
#include "foundation/MappedFile.h"

std::unique_ptr<FileObject> CreateFileObject(int kind) {
  switch (kind) {
    case FileObject::kDiskFile: return std::make_unique<DiskFile>();
    case FileObject::kMappedFile: return std::make_unique<MappedFile>();
    default: return nullptr;
  }
}

int FileObject::MakeTempFileName(const char* prefix, char* name) {
  char folder[MAX_PATH] = {};
  if (!name || !GetTempPathA(MAX_PATH, folder)) return 0;
  // Passing 0 as the number makes Windows pick a free name and create an empty file under it,
  // which the caller has to remove or reuse. The name buffer must hold MAX_PATH characters.
  return GetTempFileNameA(folder, prefix ? prefix : "", 0, name) ? 1 : 0;
}

HRESULT FileObject::Create(const char*, int) { return Status(E_FAIL); }
HRESULT FileObject::Open(const char*, int, bool) { return Status(E_FAIL); }
HRESULT FileObject::OpenShared(const char*, int, int, bool) { return Status(E_FAIL); }
HRESULT FileObject::Close() { return Status(E_FAIL); }
int64_t FileObject::Size() { return 0; }
HRESULT FileObject::Seek(long, int) { return Status(E_FAIL); }
HRESULT FileObject::Rewind() { return Seek(0, SEEK_SET); }
long FileObject::Tell() { return -1; }
int FileObject::Read(void*, unsigned) { return -1; }
int FileObject::Write(const void*, unsigned) { return -1; }
HRESULT FileObject::Delete(const char*) { return Status(E_FAIL); }

HRESULT FileObject::ReadIntoBuffer(unsigned, IKSOBuffer** buffer) {
  if (buffer) *buffer = nullptr;
  return Status(E_FAIL);
}

HRESULT FileObject::ReadMappedView(unsigned, IKSOBuffer** buffer) {
  if (buffer) *buffer = nullptr;
  return Status(E_FAIL);
}
