#pragma once
// The engine's file-system family: a request names a file by address, the
// file-system object delivers the file object of a request to a receiver,
// and the file object lets go of its file when closed. None of them opens
// the file: it is looked at by name only.
#include <windows.h>

#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "playback/PlaybackFaces.h"

namespace playback {

// What the engine answers for a file it could not open or read.
inline constexpr HRESULT kFileNotOpened = static_cast<HRESULT>(0x80040008L);

class Request final : public MultiInterfaceObject<IKSORequest> {
 public:
  HRESULT STDMETHODCALLTYPE SetURL(const char* url) override;
  HRESULT STDMETHODCALLTYPE GetURL(const char** url) override;

 private:
  std::string url_;
  bool set_ = false;
};

class FileObject final : public MultiInterfaceObject<IKSOFileObject, IKSOFileStat> {
 public:
  void SetPath(std::string path) { path_ = std::move(path); }

  HRESULT STDMETHODCALLTYPE GetFilename(const char** name) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE GetSize(ULONGLONG* size) override;

 private:
  std::string path_;
  bool closed_ = false;
};

class FileSystemObject final : public MultiInterfaceObject<IKSOFileSystemObject> {
 public:
  HRESULT STDMETHODCALLTYPE SetReceiver(IKSOObjectReceiver* receiver) override;
  // The receiver hears the file object, or 0x80040008 and none when the
  // request names no file; the same result is returned.
  HRESULT STDMETHODCALLTYPE InitObject(IKSORequest* request) override;

 private:
  void STDMETHODCALLTYPE Shutdown() override { receiver_.Release(); }

  InterfacePtr<IKSOObjectReceiver> receiver_;
};

}  // namespace playback
