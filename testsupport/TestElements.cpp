/*
 * Makes an element, gives it its tag and attributes, and then ties it to its children, which the
 * caller has already built. ElementRef adds conversions and attribute access to the held pointer.
 */
#include "TestElements.h"

#include "ComSupport.h"
#include "StagedBroker.h"

namespace testsupport {

ElementRef::operator IUnknown*() const {
  if (!IsSet()) return nullptr;
  InterfacePtr<IUnknown> identity;
  identity.QueryFrom(static_cast<IKSOXmlElement*>(Get()));
  return identity.Get();  // the element holds itself; the test holds the element
}

const ElementRef& ElementRef::With(const std::string& name, const std::string& value) const {
  Get()->PutAttribute(name, value);
  // Returns the same reference, so calls chain on one element and no copy is made.
  return *this;
}

// Returns a copy, which stays as it is when the attribute is changed later.
std::optional<std::string> ElementRef::Attribute(const std::string& name) const {
  const std::string* value = Get()->FindAttribute(name);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

ElementRef Element(const std::string& tag, const Attributes& attributes, std::initializer_list<InterfacePtr<IKSOXmlElement>> children) {
  UseStagedBroker();
  InterfacePtr<LayoutElement> element;
  // A failed creation gives an empty reference, which callers can test with IsSet().
  if (FAILED(MakeObject(element))) return ElementRef();
  element->SetTagName(tag.c_str());
  for (const auto& [name, value] : attributes) element->PutAttribute(name, value);
  for (const InterfacePtr<IKSOXmlElement>& child : children) {
    element->Append(child.Get());
    // Append links parent to child only from above; the owner is set here for the way back up.
    child->SetOwner(static_cast<IKSOXmlElement*>(element.Get()));
  }
  return ElementRef(std::move(element));
}

}  // namespace testsupport
