#pragma once
// A file reached through a C runtime descriptor.
#include "foundation/FileObject.h"

class DiskFile final : public FileObject {
 public:
  DiskFile() = default;
  ~DiskFile() override;

  HRESULT Create(const char* path, int permission) override;
  // Truncation first needs the file to itself: it is opened exclusively once.
  HRESULT Open(const char* path, int flags, bool text) override;
  HRESULT OpenShared(const char* path, int flags, int shareMode, bool text) override;
  HRESULT Close() override;
  int64_t Size() override;
  HRESULT Seek(long offset, int origin) override;
  HRESULT Rewind() override;
  long Tell() override;
  int Read(void* buffer, unsigned length) override;
  int Write(const void* data, unsigned length) override;
  HRESULT Delete(const char* path) override;
  HRESULT ReadIntoBuffer(unsigned length, IKSOBuffer** buffer) override;

  // The C runtime descriptor as the editor's callers keep it: 16 bits,
  // -1000 while closed.
  short GetDescriptor() const { return static_cast<short>(descriptor_); }

 private:
  static constexpr int kNoDescriptor = -1000;

  bool IsOpen() const { return descriptor_ > kNoDescriptor; }
  void CloseDescriptor();
  HRESULT OpenWith(const char* path, int flags, int shareMode, bool text);

  int descriptor_ = kNoDescriptor;
};
