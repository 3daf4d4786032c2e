#pragma once
// How the host names a layout element in a report, so that a person can find
// it in the file: the tag, the line it starts on and its "id" or, without
// one, its "label", each echoed text cut to kReportEchoLimit:
//   URI:button (line 12, id "save")
// An element made in memory has no line; the parentheses then hold only what
// there is, and are left out when there is nothing.
#include <string>

#include "interfaces/XmlElement.h"

std::string DescribeElement(IKSOXmlElement* element);

// Whether the element comes from a layout file (and has its line).
bool HasFileLine(IKSOXmlElement* element);
