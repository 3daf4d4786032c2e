/*
 * Binds an actor to the manager named in its XML element, and later undoes that binding.
 * ReadElementText copies an attribute into a string, and Register uses it to get the name it looks
 * up in the registry. Register then keeps the manager and a raw client pointer that is valid only
 * while the manager is held, so Unregister clears both together.
 */
#include "kestrin/ManagerLink.h"

#include <cstring>

#include "interfaces/Buffer.h"

HRESULT ReadElementText(IKSOXmlElement* element, const char* name, std::string* text) {
  if (!element) return E_FAIL;
  InterfacePtr<IKSOBuffer> buffer;
  const HRESULT hr = element->GetAttribute(name, buffer.Receive());
  if (FAILED(hr)) return hr;
  if (!buffer.IsSet()) return E_FAIL;
  const char* characters = reinterpret_cast<const char*>(buffer->GetBuffer());
  // The length is capped by the buffer size, so characters without a terminator are not read past
  // the end.
  text->assign(characters ? characters : "", characters ? strnlen(characters, buffer->GetSize()) : 0);
  return hr;
}

HRESULT ManagerLink::Register(IKSOObjectFactory* context, IKSOXmlElement* element, IUnknown* actor,
                              const char* role, REFIID clientIid) {
  if (manager_.IsSet()) return S_OK;
  if (!context) return E_FAIL;
  InterfacePtr<IUnknown> created;
  HRESULT hr = context->CreateInstance(CLSID_ManagerRegistry, created.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IManagerRegistry> registry;
  hr = registry.QueryFrom(created.Get());
  if (FAILED(hr)) return hr;
  std::string managerName;
  hr = ReadElementText(element, "manager", &managerName);
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> found;
  hr = registry->FindManager(managerName.c_str(), found.Receive());
  if (FAILED(hr)) return hr;
  // Without a usable manager the link stays unset while hr still reports success, so a later call
  // searches again.
  if (!found.IsSet() || FAILED(manager_.QueryFrom(found.Get()))) return hr;

  InterfacePtr<IUnknown> self;
  self.QueryFrom(actor);
  manager_->RegisterActor(self.Get(), role);
  void* client = nullptr;
  if (SUCCEEDED(manager_->QueryInterface(clientIid, &client)) && client) {
    // The held manager keeps its face alive.
    static_cast<IUnknown*>(client)->Release();
    client_ = client;
  }
  return hr;
}

HRESULT ManagerLink::Unregister(const char* role, HRESULT otherwise) {
  if (!manager_.IsSet()) return otherwise;
  const HRESULT hr = manager_->UnregisterActor(nullptr, role);
  client_ = nullptr;
  manager_.Release();
  return hr;
}
