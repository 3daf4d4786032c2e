#pragma once
// Services a component reaches through its site: images, the error sink,
// the host's component lists and cursor names.
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/XmlElement.h"

// An object or service of the class, made by the site's IKSOObjectFactory,
// as the requested interface. Failures of each step are returned.
template <class Interface>
HRESULT CreateSiteObject(IUnknown* site, REFCLSID clsid, Interface** out) {
  if (!site) return E_FAIL;
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IKSOObjectFactory> factory;
  HRESULT hr = factory.QueryFrom(site);
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> object;
  hr = factory->CreateInstance(clsid, object.Receive());
  if (FAILED(hr)) return hr;
  return object->QueryInterface(IidOf<Interface>(), reinterpret_cast<void**>(out));
}

// The id of the named image from the site's image service; -1 on any failure.
long FindImageByName(IUnknown* site, const char* name);
// The same with the reason when there is none: the image service's failure
// (an undeclared name, or a file missing or unusable), or the failure to
// reach the service.
HRESULT FindImageWithReason(IUnknown* site, const char* name, long* imageId);
// The detail of an "Image not found - " report: the name (cut to a sane
// length) and what a lookup's failure says about it.
std::string ImageNotFoundDetail(const char* name, HRESULT why);

// The site's error-report service. E_FAIL for a null site.
HRESULT GetErrorSink(IUnknown* site, IKSOErrorSink** out);
// Reports text followed by detail (each when given) to the site's error sink,
// when it has one. The sink's result, or why there is none.
HRESULT ReportComponentError(IUnknown* site, const char* text, const char* detail);

// Hands the component to the host's list B (flag set) or list A.
HRESULT ServiceListAdd(IUnknown* site, IUnknown* component, bool listB);
// Hands the object the host's directory maps the key to, to list B or A.
HRESULT ServiceListAddById(IUnknown* site, IUnknown* key, bool listB);

// The cursor id named by the element's attribute: the site's cursor table
// first, then "arrow" 0, "wait" 1, "ibeam" 2, "sizeall" 3 in any case;
// -1 for a missing argument, attribute or table, or an unknown name.
long ReadCursorAttribute(IUnknown* site, IKSOXmlElement* element, const char* attributeName);
