#include "foundation/ByteBuffer.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/Result.h"
#include "foundation/BufferAllocator.h"

HRESULT ByteBuffer::Create(ULONG size, IKSOBuffer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  auto* buffer = new (std::nothrow) ByteBuffer();
  if (!buffer) return E_OUTOFMEMORY;
  buffer->AddRef();
  const HRESULT hr = buffer->SetSize(size);
  if (FAILED(hr)) {
    buffer->Release();
    return hr;
  }
  *out = buffer;
  return S_OK;
}

HRESULT ByteBuffer::CreateCopy(const BYTE* data, ULONG size, IKSOBuffer** out) {
  if (!data && size > 0) return E_POINTER;
  const HRESULT hr = Create(size, out);
  if (SUCCEEDED(hr) && size > 0) std::memcpy((*out)->GetBuffer(), data, size);
  return hr;
}

ByteBuffer::ByteBuffer() {
  std::memset(&storage_, 0, sizeof storage_);
}

ByteBuffer::~ByteBuffer() {
  FreeBlock();
}

void ByteBuffer::FreeBlock() {
  if (!IsInline() && storage_.heap.ownsData) FreeBufferBlock(storage_.heap.data);
}

HRESULT ByteBuffer::Get(BYTE** data, ULONG* length) {
  if (!data || !length) return E_POINTER;
  *data = GetBuffer();
  *length = GetSize();
  return S_OK;
}

HRESULT ByteBuffer::Set(const BYTE* data, ULONG length) {
  if (!data && length > 0) return E_POINTER;
  // The data may lie inside this buffer, whose block the resize may free.
  const BYTE* own = GetBuffer();
  const bool overlaps = length > 0 && data < own + GetSize() && own < data + length;
  std::vector<BYTE> copy;
  if (overlaps) {
    copy.assign(data, data + length);
    data = copy.data();
  }
  const HRESULT hr = Resize(length, false);
  if (SUCCEEDED(hr) && length > 0) std::memmove(GetBuffer(), data, length);
  return hr;
}

HRESULT ByteBuffer::SetSize(ULONG length) {
  return Resize(length, true);
}

ULONG ByteBuffer::GetSize() {
  return IsInline() ? storage_.bytes[kModeByte] : storage_.heap.length;
}

BYTE* ByteBuffer::GetBuffer() {
  return IsInline() ? storage_.bytes : storage_.heap.data;
}

HRESULT ByteBuffer::Resize(ULONG length, bool keep) {
  if (RefCount() > 1) return KSO_E_WRONGSTATE;
  const ULONG oldSize = GetSize();
  if (length > kInlineCapacity) {
    if (!IsInline() && length <= storage_.heap.length) {
      storage_.heap.length = length;
      return S_OK;
    }
    auto* block = static_cast<BYTE*>(AllocateBufferBlock(length));
    if (!block) return E_OUTOFMEMORY;
    if (keep && oldSize > 0) std::memcpy(block, GetBuffer(), oldSize < length ? oldSize : length);
    FreeBlock();
    storage_.heap.data = block;
    storage_.heap.length = length;
    storage_.heap.ownsData = 1;
    storage_.bytes[kModeByte] = kHeapMode;
    return S_OK;
  }
  if (!IsInline()) {
    if (length <= storage_.heap.length) {
      storage_.heap.length = length;
      return S_OK;
    }
    // Growing within the inline room: the bytes come back into the object.
    BYTE bytes[kInlineCapacity];
    const ULONG kept = keep ? oldSize : 0;
    if (kept > 0) std::memcpy(bytes, storage_.heap.data, kept);
    FreeBlock();
    std::memset(&storage_, 0, sizeof storage_);
    if (kept > 0) std::memcpy(storage_.bytes, bytes, kept);
  }
  storage_.bytes[kModeByte] = static_cast<BYTE>(length);
  return S_OK;
}
