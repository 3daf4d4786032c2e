#pragma once
// Layout elements for tests, written as inline XML and read by the host's own
// parser, so a test sees exactly the element the program reads. Elements in a
// namespace are named "URI:local" as in layout files.
#include <string>

#include "LayoutDocument.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/XmlElement.h"

namespace testsupport {

// A parsed document and its root element; the document keeps the elements
// alive.
class InlineXml {
 public:
  // Parses `xml` (the object broker staged for the texts the element hands
  // out); a text that is not well-formed fails the test and leaves no root.
  explicit InlineXml(const std::string& xml);

  IKSOXmlElement* Get() const;
  IKSOXmlElement* operator->() const { return Get(); }

 private:
  InterfacePtr<LayoutDocument> document_;
};

}  // namespace testsupport
