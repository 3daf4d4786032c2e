/*
 * Presents a stretch of another buffer as a buffer of its own, sharing the bytes instead of
 * copying them. Reads go to the shown buffer at an offset, and sizes are worked out on each call
 * because that buffer may have shrunk since. Resizing a range resizes the shown buffer too.
 */
#include "foundation/BufferRange.h"

#include <cstring>
#include <new>

#include "core/Result.h"
#include "foundation/ByteBuffer.h"

namespace {

// Answered only by ranges, so that a range over a range can show the
// underlying buffer instead of stacking up.
constexpr GUID kRangeIdentity = {0x6b1d2a40, 0x3c5e, 0x4f0a, {0x9d, 0x21, 0x5a, 0x7e, 0x13, 0xc4, 0x88, 0x02}};

}  // namespace

BufferRange::BufferRange(IKSOBuffer* buffer, ULONG offset, ULONG length)
    : shown_(buffer), offset_(offset), length_(length) {}

HRESULT BufferRange::Create(IKSOBuffer* buffer, ULONG offset, ULONG length, IKSOBuffer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  BufferRange* inner = nullptr;
  if (buffer && SUCCEEDED(buffer->QueryInterface(kRangeIdentity, reinterpret_cast<void**>(&inner)))) {
    // A range at offset 4 over a range at offset 10 becomes one at offset 14 over the underlying
    // buffer.
    buffer = inner->shown_.Get();
    offset += inner->offset_;
  }
  auto* range = new (std::nothrow) BufferRange(buffer, offset, length);
  // Let go only after the new range is built, because `buffer` may be a pointer borrowed from
  // `inner`.
  if (inner) inner->Release();
  if (!range) return E_OUTOFMEMORY;
  range->AddRef();
  *out = range;
  return S_OK;
}

HRESULT BufferRange::QueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, kRangeIdentity)) {
    *out = this;
    AddRef();
    return S_OK;
  }
  return RefCountedObject::QueryInterface(iid, out);
}

HRESULT BufferRange::Get(BYTE** data, ULONG* length) {
  if (!data || !length) return E_POINTER;
  if (!shown_.IsSet()) return KSO_E_WRONGSTATE;
  // The shown buffer no longer holds the whole range.
  if (GetSize() < length_) return E_INVALIDARG;
  *data = GetBuffer();
  *length = length_;
  return S_OK;
}

HRESULT BufferRange::Set(const BYTE* data, ULONG length) {
  if (!data && length > 0) return E_POINTER;
  const HRESULT hr = SetSize(length);
  if (SUCCEEDED(hr) && length > 0) std::memmove(GetBuffer(), data, length);
  return hr;
}

HRESULT BufferRange::SetSize(ULONG length) {
  // Keeps offset_ + length from wrapping to a small size.
  if (length > 0xFFFFFFFFUL - offset_) return E_INVALIDARG;
  // A range over no buffer gets an empty one of its own on first sizing.
  if (!shown_.IsSet()) {
    const HRESULT hr = ByteBuffer::Create(0, shown_.Receive());
    if (FAILED(hr)) return hr;
  }
  // The shown buffer ends where the range ends: at offset 4, a length of 3 makes it 7 bytes,
  // whatever followed before.
  const HRESULT hr = shown_->SetSize(offset_ + length);
  if (FAILED(hr)) return hr;
  length_ = length;
  return S_OK;
}

ULONG BufferRange::GetSize() {
  if (!shown_.IsSet()) return 0;
  const ULONG size = shown_->GetSize();
  const ULONG available = size > offset_ ? size - offset_ : 0;
  // At offset 4 with length 6, a shown buffer shrunk to 7 bytes leaves 3.
  return available < length_ ? available : length_;
}

BYTE* BufferRange::GetBuffer() {
  if (!shown_.IsSet()) return nullptr;
  BYTE* data = shown_->GetBuffer();
  return data ? data + offset_ : nullptr;
}
