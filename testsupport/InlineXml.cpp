/*
 * Stages the broker, then parses the text once at construction; the root is handed out without an
 * added reference, or as null when there is none.
 */
#include "InlineXml.h"

#include <gtest/gtest.h>

#include "LayoutParser.h"
#include "StagedBroker.h"

namespace testsupport {

InlineXml::InlineXml(const std::string& xml) {
  UseStagedBroker();
  std::string error;
  EXPECT_EQ(ParseLayoutText(xml, document_, error), S_OK) << error << "\n" << xml;
}

IKSOXmlElement* InlineXml::Get() const {
  return document_.IsSet() && document_->Root() ? static_cast<IKSOXmlElement*>(document_->Root()) : nullptr;
}

}  // namespace testsupport
