#pragma once
// Layout elements with child elements for tests, built in code:
//   Element("verticallayout", {{"height", "90"}}, {Element("box"), Element("box")})
// Each element is a FakeXmlElement (aggregated) that also answers
// IComponentContainer with its child elements, as the host's elements do.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "FakeXmlElement.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/XmlElement.h"

namespace testsupport {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A new element with its attributes and children, for the caller.
InterfacePtr<IKSOXmlElement> Element(const std::string& tagName, const Attributes& attributes = {},
                                     std::initializer_list<InterfacePtr<IKSOXmlElement>> children = {});

}  // namespace testsupport
