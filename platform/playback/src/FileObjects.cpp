/*
 * Turns a request's address into a file object. A client sets a receiver first; InitObject then
 * parses the address, checks that a file is there and delivers the object through the receiver.
 * File sizes are looked up afresh at each call, not remembered from delivery.
 */
#include "FileObjects.h"

#include "Presentation.h"

namespace playback {

namespace {

// The attributes of a file (not a folder) at `path`.
bool FindFile(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
         (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

HRESULT STDMETHODCALLTYPE Request::SetURL(const char* url) {
  if (url == nullptr) return E_INVALIDARG;
  // The text is copied, and set_ tells an empty address from one that was never set.
  url_ = url;
  set_ = true;
  return S_OK;
}

// The pointer leads into url_ and lasts until the next SetURL or the end of the request. Before
// any SetURL the answer is S_OK with null.
HRESULT STDMETHODCALLTYPE Request::GetURL(const char** url) {
  if (url == nullptr) return E_POINTER;
  *url = set_ ? url_.c_str() : nullptr;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileObject::GetFilename(const char** name) {
  if (name == nullptr) return E_POINTER;
  *name = path_.c_str();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileObject::Close() {
  if (closed_) return playback::KSO_E_NOT_OPEN;
  closed_ = true;
  return S_OK;
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 0 give 4294967296.
HRESULT STDMETHODCALLTYPE FileObject::GetSize(ULONGLONG* size) {
  if (size == nullptr) return E_POINTER;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!FindFile(path_, data)) return kFileNotOpened;
  *size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileSystemObject::SetReceiver(IKSOObjectReceiver* receiver) {
  receiver_ = InterfacePtr<IKSOObjectReceiver>(receiver);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FileSystemObject::InitObject(IKSORequest* request) {
  if (request == nullptr) return E_INVALIDARG;
  if (!receiver_.IsSet()) return playback::KSO_E_NOT_INITIALIZED;
  const char* url = nullptr;
  // The result needs no check: url starts as null, and null is treated below as no file.
  request->GetURL(&url);
  std::string path;
  double start = 0;
  double end = 0;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (url == nullptr || !ParseAddress(url, path, start, end) || !FindFile(path, data)) {
    receiver_->ObjectReady(kFileNotOpened, nullptr);
    return kFileNotOpened;
  }
  FileObject* file = CreateOwnedObject<FileObject>();
  if (file == nullptr) return E_OUTOFMEMORY;
  file->SetPath(path);
  receiver_->ObjectReady(S_OK, static_cast<IKSOFileObject*>(file));
  // Drops the creator's reference, so the object lives on only if the receiver took one of its
  // own.
  file->Release();
  return S_OK;
}

}  // namespace playback
