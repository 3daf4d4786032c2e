/*
 * Creates a WrappedFile through the aggregation helper with no outer object; FinalConstruct gives
 * it a disk file and reports E_OUTOFMEMORY if it gets none.
 */
#include "media/WrappedFile.h"

namespace editor {

HRESULT WrappedFile::FinalConstruct() {
  file_ = CreateFileObject(FileObject::kDiskFile);
  return file_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateWrappedFile(WrappedFile** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IUnknown* unknown = nullptr;
  const HRESULT hr = CreateAggregatable<WrappedFile>(nullptr, &unknown);
  if (FAILED(hr)) return hr;
  *out = static_cast<WrappedFile*>(static_cast<AggregatableObject*>(unknown));
  return S_OK;
}

}  // namespace editor
