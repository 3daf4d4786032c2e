/*
 * Reaches the XML element behind a component and reads attributes or related objects from it. The
 * routines that start from a component go through ElementOf, which turns a missing element into a
 * failure.
 */
#include <cstring>
#include <string>

#include "interfaces/XmlConfigurable.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/ManagerLink.h"

namespace {
HRESULT ElementOf(IUnknown* component, IKSOXmlElement** element) {
  InterfacePtr<IXmlConfigurable> configurable;
  if (!component || FAILED(configurable.QueryFrom(component))) return E_FAIL;
  const HRESULT hr = configurable->GetElement(element);
  // Success without an element becomes E_FAIL, so callers may use the element after checking the
  // result alone.
  return SUCCEEDED(hr) && !*element ? E_FAIL : hr;
}
}  // namespace

HRESULT ReadAttributeText(IUnknown* component, const char* name, char* buffer, std::size_t size) {
  InterfacePtr<IKSOXmlElement> element;
  HRESULT hr = ElementOf(component, element.Receive());
  if (FAILED(hr)) return hr;
  std::string text;
  hr = ReadElementText(element.Get(), name, &text);
  // A null buffer or size 0 still returns the result of the read, so a caller can test for the
  // attribute without fetching it.
  if (FAILED(hr) || size == 0 || !buffer) return hr;
  // One byte is held back for the terminator: a size of 8 takes at most 7 characters.
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return hr;
}

HRESULT GetRoleAttribute(IUnknown* component, char* buffer, std::size_t size) {
  return ReadAttributeText(component, "role", buffer, size);
}

HRESULT CallElementOperation(IUnknown* component, IUnknown** out) {
  InterfacePtr<IKSOXmlElement> element;
  const HRESULT hr = ElementOf(component, element.Receive());
  if (FAILED(hr)) return E_FAIL;
  return element->GetComponent(out);
}

HRESULT GetParentElement(IKSOXmlElement* element, IKSOXmlElement** out) {
  if (!element || !out) return E_POINTER;
  InterfacePtr<IUnknown> parent;
  const HRESULT hr = element->GetOwner(parent.Receive());
  if (FAILED(hr)) return hr;
  if (!parent.IsSet()) return E_FAIL;
  // An owner that is no XML element fails here with the result of its QueryInterface.
  return parent->QueryInterface(IID_IKSOXmlElement, reinterpret_cast<void**>(out));
}
