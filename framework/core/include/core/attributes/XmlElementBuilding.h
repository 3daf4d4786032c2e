#pragma once
// Builds layout elements and attributes on the fly through a site's factory.
#include "interfaces/XmlElement.h"

// A new element of the type name, with both links cleared.
HRESULT CreateXmlElement(IUnknown* site, const char* typeName, IKSOXmlElement** out);
// Sets the attribute to the string (held in a new buffer with its NUL).
HRESULT SetAttributeString(IUnknown* site, IKSOXmlElement* element, const char* attribute,
                           const char* value);
// Sets the source's attribute on the destination under the new name; the
// failure of the read is returned.
HRESULT CopyAttribute(IKSOXmlElement* source, const char* name, IKSOXmlElement* destination,
                      const char* newName);
