#pragma once
// Objects of the object broker (buffers, property lists), made through this
// module's broker client, and texts carried in buffers (characters and NUL).
#include <string>

#include "ComSupport.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"

// A new broker object of the class, as `Interface`.
template <class Interface>
HRESULT CreateBrokerObject(REFCLSID clsid, Interface** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IKSOObjectFactory> factory;
  HRESULT hr = ObjectBrokerClient::Instance().GetRootFactory(factory.Receive());
  InterfacePtr<IUnknown> object;
  if (SUCCEEDED(hr)) hr = factory->CreateInstance(clsid, object.Receive());
  if (SUCCEEDED(hr)) hr = object->QueryInterface(IidOf<Interface>(), reinterpret_cast<void**>(out));
  return hr;
}

// The text of the buffer, up to its first NUL or its end; empty for null.
std::string BufferText(IKSOBuffer* buffer);

// A new buffer holding `text` and its NUL.
HRESULT MakeTextBuffer(const std::string& text, IKSOBuffer** out);
