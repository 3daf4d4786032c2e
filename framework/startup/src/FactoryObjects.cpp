/*
 * Creates buffers and property lists through the site's object factory, and reads text back out of
 * a buffer. CreateTextBuffer goes through CreateFilledBuffer.
 */
#include "startup/FactoryObjects.h"

#include <cstring>

#include "core/com/InterfacePtr.h"
#include "core/components/SiteLookups.h"


namespace {

// A new object of the class whose id is also the interface it is used through.
template <class Interface>
HRESULT CreateBrokerObject(IKSOObjectFactory* factory, Interface** out) {
  return FAILED(CreateSiteObject(factory, IidOf<Interface>(), out)) ? E_FAIL : S_OK;
}

}  // namespace

HRESULT CreateFilledBuffer(IKSOObjectFactory* factory, const void* data, ULONG length, IKSOBuffer** out) {
  if (!out) return E_POINTER;
  InterfacePtr<IKSOBuffer> buffer;
  HRESULT hr = CreateBrokerObject(factory, buffer.Receive());
  if (FAILED(hr)) return hr;
  // The buffer stays in the local pointer until it is filled, so on failure the caller's pointer
  // is left untouched.
  hr = buffer->Set(static_cast<const BYTE*>(data), length);
  if (FAILED(hr)) return hr;
  buffer.AddRefTo(out);
  return S_OK;
}

HRESULT CreateTextBuffer(IKSOObjectFactory* factory, const char* text, IKSOBuffer** out) {
  if (!text) return E_INVALIDARG;
  // The NUL is stored too: "main" makes a buffer of 5 bytes.
  return CreateFilledBuffer(factory, text, static_cast<ULONG>(std::strlen(text) + 1), out);
}

HRESULT CreatePropertyList(IKSOObjectFactory* factory, IKSOPropertyList** out) {
  if (!out) return E_POINTER;
  return CreateBrokerObject(factory, out);
}

ShortString BufferText(IKSOBuffer* buffer) {
  BYTE* data = nullptr;
  ULONG length = 0;
  if (!buffer || FAILED(buffer->Get(&data, &length)) || !data) return ShortString();
  const char* text = reinterpret_cast<const char*>(data);
  // Text ends at the first NUL, so the 5 bytes of "main" give 4 characters; without a NUL the
  // whole length counts.
  const void* end = std::memchr(text, '\0', length);
  return ShortString(text, end ? static_cast<int>(static_cast<const char*>(end) - text) : static_cast<int>(length));
}
