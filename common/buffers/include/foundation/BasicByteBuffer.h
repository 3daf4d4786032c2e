#pragma once
// The buffer object behind IKSOBuffer, around a storage rule that decides
// where the bytes live. The object keeps what every rule shares: the
// reference count, the refusal to resize while shared (0x80040009: a holder
// may be reading the bytes), and copies in from the buffer's own bytes that
// survive the storage moving. A storage rule offers
//   BYTE* Data(); ULONG Size() const; HRESULT Resize(ULONG length, bool keep);
// where Resize keeps the old bytes up to the new size when asked and leaves
// everything as it was when it fails.
#include <cstring>
#include <new>
#include <vector>

#include "core/com/Result.h"
#include "foundation/RefObject.h"
#include "interfaces/Buffer.h"

template <class Self, class Storage>
class BasicByteBuffer : public StandardRefObject<IKSOBuffer> {
 public:
  // A new buffer of `size` bytes (not cleared), handed out with one reference.
  static HRESULT Create(ULONG size, IKSOBuffer** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* buffer = new (std::nothrow) Self();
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
  // The same holding a copy of `data`.
  static HRESULT CreateCopy(const BYTE* data, ULONG size, IKSOBuffer** out) {
    if (!data && size > 0) return E_POINTER;
    const HRESULT hr = Create(size, out);
    if (SUCCEEDED(hr) && size > 0) std::memcpy((*out)->GetBuffer(), data, size);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) override {
    if (!data || !length) return E_POINTER;
    *data = GetBuffer();
    *length = GetSize();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) override {
    if (!data && length > 0) return E_POINTER;
    if (RefCount() > 1) return KSO_E_WRONGSTATE;
    // The data may lie inside this buffer, whose storage the resize may free.
    const BYTE* own = GetBuffer();
    const bool overlaps = length > 0 && own && data < own + GetSize() && own < data + length;
    std::vector<BYTE> copy;
    if (overlaps) {
      copy.assign(data, data + length);
      data = copy.data();
    }
    const HRESULT hr = storage_.Resize(length, false);
    if (SUCCEEDED(hr) && length > 0) std::memmove(GetBuffer(), data, length);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULONG length) override {
    if (RefCount() > 1) return KSO_E_WRONGSTATE;
    return storage_.Resize(length, true);
  }
  ULONG STDMETHODCALLTYPE GetSize() override { return storage_.Size(); }
  BYTE* STDMETHODCALLTYPE GetBuffer() override { return storage_.Data(); }

 protected:
  BasicByteBuffer() = default;
  template <class... Args>
  explicit BasicByteBuffer(Args&&... args) : storage_(static_cast<Args&&>(args)...) {}
  ~BasicByteBuffer() override = default;

  Storage storage_;
};
