/*
 * Carries text across the broker's interfaces: strings go out as NUL-terminated buffers and come
 * back as std::string.
 */
#include "BrokerObjects.h"

#include <cstring>

std::string BufferText(IKSOBuffer* buffer) {
  if (buffer == nullptr) return std::string();
  BYTE* data = nullptr;
  ULONG length = 0;
  if (FAILED(buffer->Get(&data, &length)) || data == nullptr) return std::string();
  const char* text = reinterpret_cast<const char*>(data);
  // The search is bounded by `length`, so a buffer without a NUL yields all its bytes; "ab\0c"
  // with length 4 gives "ab".
  const void* nul = std::memchr(text, '\0', length);
  return std::string(text, nul != nullptr ? static_cast<const char*>(nul) - text : length);
}

HRESULT MakeTextBuffer(const std::string& text, IKSOBuffer** out) {
  InterfacePtr<IKSOBuffer> buffer;
  HRESULT hr = CreateBrokerObject(IID_IKSOBuffer, buffer.Receive());
  if (SUCCEEDED(hr)) {
    hr = buffer->Set(reinterpret_cast<const BYTE*>(text.c_str()), static_cast<ULONG>(text.size() + 1));
  }
  // `out` is written only once the buffer is filled.
  if (SUCCEEDED(hr)) buffer.CopyTo(out);
  return hr;
}
