#pragma once
// Layout elements for tests, built in code but of the host's own element class
// (the one its parser makes), so a test sees the element the program reads:
//   Element("verticallayout", {{"height", "90"}}, {Element("box"), Element("box")})
// A child's owner is its parent element, as in a parsed document; a root built
// here has no document. Elements in a namespace are named "URI:local".
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LayoutElement.h"
#include "core/com/InterfacePtr.h"

namespace testsupport {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A held element that passes where its element face or its identity is taken.
class ElementRef : public InterfacePtr<LayoutElement> {
 public:
  ElementRef() = default;
  explicit ElementRef(InterfacePtr<LayoutElement> element) : InterfacePtr<LayoutElement>(std::move(element)) {}

  operator IKSOXmlElement*() const { return Get(); }                                // NOLINT: implicit by design
  operator IUnknown*() const;  // NOLINT: implicit by design; the element's identity
  operator InterfacePtr<IKSOXmlElement>() const { return InterfacePtr<IKSOXmlElement>(Get()); }  // NOLINT

  // Sets or replaces an attribute, for set-up written as a chain.
  const ElementRef& With(const std::string& name, const std::string& value) const;
  // The attribute's value, or nothing when it is absent.
  std::optional<std::string> Attribute(const std::string& name) const;
};

// A new element with its attributes and children (the object broker is staged
// for the texts and buffers it hands out).
ElementRef Element(const std::string& tag, const Attributes& attributes = {},
                   std::initializer_list<InterfacePtr<IKSOXmlElement>> children = {});

}  // namespace testsupport
