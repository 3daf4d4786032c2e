/*
 * Builds a broker property list and stores the host program's module handle in it under one name,
 * as an integer and, where pointers are wider than 32 bits, also as a buffer.
 */
#include "HostPropertyList.h"

#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"
#include "interfaces/ObjectFactory.h"

HRESULT CreateHostPropertyList(IUnknown** out) {
  InterfacePtr<IKSOObjectFactory> broker;
  HRESULT hr = ObjectBrokerClient::Instance().GetRootFactory(broker.Receive());
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKSOPropertyList> list;
  if (SUCCEEDED(hr)) hr = broker->CreateInstance(IID_IKSOPropertyList, object.Receive());
  if (SUCCEEDED(hr)) hr = list.QueryFrom(object.Get());
  if (FAILED(hr)) return hr;
  const HMODULE module = GetModuleHandleA(nullptr);
  // The cast keeps the low 32 bits: 0x7FF612340000 is stored as 0x12340000.
  hr = list->SetPropertyULONG32("WIN_hInstance", static_cast<ULONG32>(reinterpret_cast<ULONG_PTR>(module)));
  if (FAILED(hr)) return hr;
  if constexpr (sizeof(HMODULE) > sizeof(ULONG32)) {
    InterfacePtr<IUnknown> bufferObject;
    InterfacePtr<IKSOBuffer> buffer;
    const ULONG64 handle = reinterpret_cast<ULONG_PTR>(module);
    // Each step leaves its result in `hr`, so the chain stops at the first failure and the check
    // below returns it.
    if (SUCCEEDED(hr = broker->CreateInstance(IID_IKSOBuffer, bufferObject.Receive())) &&
        SUCCEEDED(hr = buffer.QueryFrom(bufferObject.Get())) &&
        SUCCEEDED(hr = buffer->Set(reinterpret_cast<const BYTE*>(&handle), sizeof(handle)))) {
      hr = list->SetPropertyBuffer("WIN_hInstance", buffer.Get());
    }
    if (FAILED(hr)) return hr;
  }
  return list->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out));
}
