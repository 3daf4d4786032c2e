/*
 * Connects an actor to the control it serves and to the site it lives in. SetSite stores the
 * object factory that GetContext and ReportError use. ListenTo and StopListening add and remove
 * the actor's event sink face on the control's event source. The attribute readers go from a
 * component to its XML element, and ReleaseAll gives up the held objects and the factory together.
 */
#include "startup/ActorBase.h"

#include "core/components/SiteLookups.h"
#include "interfaces/Events.h"
#include "interfaces/XmlConfigurable.h"

HRESULT ActorBase::ListenTo(IUnknown* control, IKSOXmlElement*) {
  if (!control) return E_INVALIDARG;
  InterfacePtr<IEventSource> source;
  // A control without an event source is no failure: nothing is attached and the caller sees S_OK.
  if (FAILED(source.QueryFrom(control))) return S_OK;
  return source->AddListener(static_cast<IEventSink*>(this));
}

HRESULT ActorBase::StopListening(IUnknown* control) {
  if (!control) return E_INVALIDARG;
  InterfacePtr<IEventSource> source;
  if (SUCCEEDED(source.QueryFrom(control))) source->RemoveListener(static_cast<IEventSink*>(this));
  return S_OK;
}

HRESULT ActorBase::SetSite(IUnknown* site) {
  if (!site) return E_INVALIDARG;
  return context_.QueryFrom(site);
}

HRESULT ActorBase::GetContext(IKSOObjectFactory** context) {
  if (!context) return E_INVALIDARG;
  *context = nullptr;
  return context_.IsSet() ? context_.CopyTo(context) : E_FAIL;
}

HRESULT ActorBase::ReportError(const char* message, const char* detail) {
  return ReportComponentError(context_.Get(), message, detail);
}

HRESULT ActorBase::GetComponentAttribute(IUnknown* component, const char* name, IKSOBuffer** text) {
  if (!component) return E_FAIL;
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> element;
  if (FAILED(configurable.QueryFrom(component)) || FAILED(configurable->GetElement(element.Receive())) ||
      !element.IsSet()) {
    return E_FAIL;
  }
  return element->GetAttribute(name, text);
}

bool ActorBase::ReadComponentAttribute(IUnknown* component, const char* name, std::string* text) {
  InterfacePtr<IKSOBuffer> buffer;
  if (FAILED(GetComponentAttribute(component, name, buffer.Receive())) || !buffer.IsSet()) return false;
  const char* characters = reinterpret_cast<const char*>(buffer->GetBuffer());
  const ULONG size = buffer->GetSize();
  // Copying stops at the first NUL or at the buffer's size, whichever comes first, so text without
  // a NUL is not read past its end.
  text->assign(characters ? characters : "", characters ? strnlen(characters, size) : 0);
  return true;
}

void ActorBase::Hold(IUnknown* object, LONG value) {
  if (!object) return;
  object->AddRef();
  held_.push_back({object, value});
}

void ActorBase::ReleaseAll() {
  std::vector<HeldInterface> held;
  // The list is emptied before the first Release, so a call that comes back into this actor
  // meanwhile finds no entry to release twice.
  held.swap(held_);
  for (const HeldInterface& entry : held) entry.object->Release();
  context_.Release();
}
