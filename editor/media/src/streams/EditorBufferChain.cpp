#include "media/EditorBufferChain.h"

#include "media/EditorByteBuffer.h"

namespace editor {

BufferChain::BufferChain() : ::BufferChain(&ByteBuffer::Create) {}

HRESULT CreateBufferChain(IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The inner object of an aggregate is only ever held through its IUnknown.
  if (outer && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
  IUnknown* unknown = nullptr;
  HRESULT hr = CreateAggregatable<BufferChain>(outer, &unknown);
  if (FAILED(hr) || outer) {
    *out = unknown;
    return hr;
  }
  hr = unknown->QueryInterface(iid, out);
  unknown->Release();
  return hr;
}

HRESULT CreateBufferChain(IKSOBufferChain** out) {
  return CreateBufferChain(nullptr, IID_IKSOBufferChain, reinterpret_cast<void**>(out));
}

}  // namespace editor
