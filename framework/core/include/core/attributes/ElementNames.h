#pragma once
// Element type names in layouts: "<namespace URI>:<local name>", or a bare name.
#include <string>

#include "interfaces/XmlElement.h"

// The element's type name; empty when it cannot be had.
std::string ElementTypeName(IKSOXmlElement* element);

// The type name without the framework's namespace URI: the text after the
// last ':' when the text before it is the framework's URI. Names in any other
// namespace stay whole.
std::string FrameworkLocalName(const std::string& typeName);
std::string FrameworkLocalName(IKSOXmlElement* element);

// The local name of the element a component was configured from; false when
// the component has no element (it does not answer IXmlConfigurable, or was
// not configured).
bool ComponentElementName(IUnknown* component, std::string* localName);
