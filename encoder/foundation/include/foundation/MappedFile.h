#pragma once
// A file read through memory-mapped views. It cannot append; an empty file
// opens without a mapping and has nothing to read.
#include "foundation/FileObject.h"
#include "foundation/HandleOwner.h"

class MappedFile final : public FileObject {
 public:
  MappedFile() = default;
  ~MappedFile() override { Close(); }

  HRESULT Open(const char* path, int flags, bool text) override;
  HRESULT Close() override;
  int64_t Size() override;
  HRESULT Seek(long offset, int origin) override;
  long Tell() override;
  // The view starts at the position rounded down to the allocation
  // granularity; the buffer starts at the position within it.
  HRESULT ReadMappedView(unsigned length, IKSOBuffer** buffer) override;

 private:
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }

  HANDLE file_ = INVALID_HANDLE_VALUE;
  HandleOwner mapping_;
  int64_t size_ = 0;
  int64_t position_ = 0;
};
