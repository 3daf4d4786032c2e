#include "BrokerBuffer.h"

#include "Guarded.h"

namespace {

// The bytes plus the guard byte must fit in the storage's size type.
bool Fits(const std::vector<BYTE>& storage, ULONG length) {
  return length < storage.max_size();
}

}  // namespace

HRESULT BrokerBuffer::Get(BYTE** data, ULONG* length) {
  if (!data || !length) return E_POINTER;
  *data = GetBuffer();
  *length = GetSize();
  return S_OK;
}

HRESULT BrokerBuffer::Set(const BYTE* data, ULONG length) {
  if (!data && length > 0) return E_POINTER;
  if (!Fits(storage_, length)) return E_OUTOFMEMORY;
  return Guarded([&] {
    // Built apart first: the data may lie in this buffer.
    std::vector<BYTE> bytes(static_cast<size_t>(length) + 1, 0);
    if (length > 0) std::copy(data, data + length, bytes.begin());
    storage_.swap(bytes);
    return S_OK;
  });
}

HRESULT BrokerBuffer::SetSize(ULONG length) {
  if (!Fits(storage_, length)) return E_OUTOFMEMORY;
  return Guarded([&] {
    storage_.resize(static_cast<size_t>(length) + 1, 0);
    storage_.back() = 0;
    return S_OK;
  });
}

ULONG BrokerBuffer::GetSize() {
  return static_cast<ULONG>(storage_.size() - 1);
}

BYTE* BrokerBuffer::GetBuffer() {
  return storage_.data();
}
