/*
 * Builds XML elements and sets their attributes, creating the element and buffer objects through
 * the given site. The first failing step ends each function with that step's HRESULT.
 */
#include "core/attributes/XmlElementBuilding.h"

#include <cstring>

#include "core/components/SiteLookups.h"

// `out` is touched only in the last step, after the tag name is set and the link and owner are
// cleared, so a half-prepared element is not handed out.
HRESULT CreateXmlElement(IUnknown* site, const char* typeName, IKSOXmlElement** out) {
  if (!typeName || !out) return E_INVALIDARG;
  InterfacePtr<IKSOXmlElement> element;
  HRESULT hr = CreateSiteObject(site, IID_IKSOXmlElement, element.Receive());
  if (FAILED(hr)) return hr;
  if (FAILED(hr = element->SetTagName(typeName))) return hr;
  if (FAILED(hr = element->SetSecondLink(nullptr))) return hr;
  if (FAILED(hr = element->SetOwner(nullptr))) return hr;
  return element.CopyTo(out);
}

HRESULT SetAttributeString(IUnknown* site, IKSOXmlElement* element, const char* attribute,
                           const char* value) {
  if (!element || !attribute || !value) return E_INVALIDARG;
  InterfacePtr<IKSOBuffer> buffer;
  HRESULT hr = CreateSiteObject(site, IID_IKSOBuffer, buffer.Receive());
  if (FAILED(hr)) return hr;
  // The +1 stores the terminating zero too, since readers such as GetAttributeString treat the
  // buffer as a C string.
  hr = buffer->Set(reinterpret_cast<const BYTE*>(value), static_cast<ULONG>(std::strlen(value) + 1));
  if (FAILED(hr)) return hr;
  return element->SetAttribute(attribute, buffer.Get());
}

HRESULT CopyAttribute(IKSOXmlElement* source, const char* name, IKSOXmlElement* destination,
                      const char* newName) {
  if (!source || !name || !destination || !newName) return E_INVALIDARG;
  InterfacePtr<IKSOBuffer> value;
  const HRESULT hr = source->GetAttribute(name, value.Receive());
  if (FAILED(hr)) return hr;
  // Passes on the very buffer object that was read; its text is not duplicated here.
  return destination->SetAttribute(newName, value.Get());
}
