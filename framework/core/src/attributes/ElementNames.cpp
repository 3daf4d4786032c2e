/*
 * Reads the tag name of an XML element and strips the framework's namespace prefix from it. A
 * component is first asked for its element through IXmlConfigurable. A missing element or name
 * gives an empty string.
 */
#include "core/attributes/ElementNames.h"

#include "core/com/InterfacePtr.h"
#include "interfaces/Plugin.h"
#include "interfaces/XmlConfigurable.h"

std::string ElementTypeName(IKSOXmlElement* element) {
  InterfacePtr<IKSOBuffer> name;
  if (!element || FAILED(element->GetTagName(name.Receive())) || !name.IsSet() || !name->GetBuffer()) return {};
  return reinterpret_cast<const char*>(name->GetBuffer());
}

std::string FrameworkLocalName(const std::string& typeName) {
  // Everything before the last colon has to equal the namespace constant; a name with another
  // prefix is returned whole.
  const std::string::size_type colon = typeName.rfind(':');
  if (colon != std::string::npos && typeName.compare(0, colon, kOstrelNamespace) == 0) {
    return typeName.substr(colon + 1);
  }
  return typeName;
}

std::string FrameworkLocalName(IKSOXmlElement* element) { return FrameworkLocalName(ElementTypeName(element)); }

// `localName` must not be null and is written only on success.
bool ComponentElementName(IUnknown* component, std::string* localName) {
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> element;
  if (!component || FAILED(configurable.QueryFrom(component)) ||
      FAILED(configurable->GetElement(element.Receive())) || !element.IsSet()) {
    return false;
  }
  *localName = FrameworkLocalName(element.Get());
  return true;
}
