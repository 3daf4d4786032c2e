/*
 * Creates the reader object of the editing-tools DLL and holds two of its interfaces until
 * destruction.
 */
#include "media/ToolsFormatReader.h"

namespace editor {

ToolsFormatReader::~ToolsFormatReader() {
  if (streams_ != nullptr) streams_->Release();
  if (file_ != nullptr) file_->Release();
}

HRESULT ToolsFormatReader::Create() {
  IUnknown* object = nullptr;
  HRESULT hr = CreateToolsDllObject(loader_, kEditingToolsId, "KSOCreateKVFF2Reader", reinterpret_cast<void**>(&object));
  if (FAILED(hr)) return hr;
  if (object == nullptr) return E_POINTER;
  hr = object->QueryInterface(IID_IKVFF2Reader, reinterpret_cast<void**>(&streams_));
  if (SUCCEEDED(hr)) hr = object->QueryInterface(IID_IKVFF2File, reinterpret_cast<void**>(&file_));
  // Each queried interface has its own reference, so the creation reference goes even when a query
  // failed.
  object->Release();
  return hr;
}

}  // namespace editor
