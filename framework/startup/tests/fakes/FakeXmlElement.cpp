/*
 * Keeps attributes as text in a map: SetAttributeInt stores 42 as "42" and GetAttributeInt parses
 * it back.
 */
#include "FakeXmlElement.h"

#include <cstdlib>

#include "BrokerFactory.h"
#include "startup/FactoryObjects.h"

HRESULT FakeXmlElement::SetTagName(const char* name) {
  tag_ = name ? name : "";
  return S_OK;
}

HRESULT FakeXmlElement::GetTagName(IKSOBuffer** name) {
  return CreateTextBuffer(BrokerFactory(), tag_.c_str(), name);
}

// S_FALSE also passes SUCCEEDED, so callers must compare with S_OK to learn that an attribute is
// missing.
HRESULT FakeXmlElement::HasAttribute(const char* name) {
  return attributes_.count(name) ? S_OK : S_FALSE;
}

// A missing attribute leaves the value untouched.
HRESULT FakeXmlElement::GetAttributeInt(const char* name, long* value) {
  const auto attribute = attributes_.find(name);
  if (attribute == attributes_.end()) return E_FAIL;
  *value = std::strtol(attribute->second.c_str(), nullptr, 10);
  return S_OK;
}

HRESULT FakeXmlElement::SetAttributeInt(const char* name, long value) {
  attributes_[name] = std::to_string(value);
  return S_OK;
}
