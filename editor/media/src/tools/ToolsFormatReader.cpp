/*
 * Opens streams through a reader object from the editing tools DLL. OpenStreams calls Create
 * first, which fills streams_ and file_ from that object; the destructor releases both.
 */
#include "media/ToolsFormatReader.h"

#include <string>

namespace editor {

namespace {

constexpr unsigned kToolsDllType = 3;

// The loader of the tools DLL in the current tools folder, reopened when the
// folder changes.
DllLoader& SharedToolsLoader() {
  static DllLoader loader;
  static std::string folder;
  const char* current = GetDllAccessPath().GetPathForType(kToolsDllType);
  const std::string now = current != nullptr ? current : "";
  // The remembered folder starts empty, so the first folder set counts as a change, with no DLL
  // open to close yet.
  if (now != folder) {
    if (*loader.GetFileName() != '\0') loader.Close();
    folder = now;
  }
  return loader;
}

}  // namespace

ToolsFormatReader::~ToolsFormatReader() {
  if (streams_ != nullptr) streams_->Release();
  if (file_ != nullptr) file_->Release();
}

HRESULT ToolsFormatReader::Create() {
  IUnknown* object = nullptr;
  HRESULT hr = CreateToolsDllObject(SharedToolsLoader(), kEditingToolsId, "KSOCreateKVFF2Reader", reinterpret_cast<void**>(&object));
  if (FAILED(hr)) return hr;
  if (object == nullptr) return E_POINTER;
  hr = object->QueryInterface(IID_IKVFF2Reader, reinterpret_cast<void**>(&streams_));
  if (SUCCEEDED(hr)) hr = object->QueryInterface(IID_IKVFF2File, reinterpret_cast<void**>(&file_));
  // The interfaces hold references of their own, so this one goes on success and failure alike. If
  // the second query fails, the destructor still releases streams_.
  object->Release();
  return hr;
}

HRESULT ToolsFormatReader::OpenStreams(const char* path) {
  const HRESULT hr = Create();
  return FAILED(hr) ? hr : streams_->Open(path);
}

}  // namespace editor
