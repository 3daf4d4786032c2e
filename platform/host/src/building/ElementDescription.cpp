/*
 * Builds the text that names an element in a report, adding whatever details can be found to its
 * tag. An element that is no LayoutElement yields its tag alone.
 */
#include "building/ElementDescription.h"

#include "LayoutElement.h"
#include "core/attributes/ElementNames.h"
#include "core/util/ReportText.h"

std::string DescribeElement(IKSOXmlElement* element) {
  if (element == nullptr) return std::string();
  std::string where;
  const LayoutElement* node = AsLayoutElement(element);
  if (node != nullptr && node->Line() > 0) where = "line " + std::to_string(node->Line());
  // An "id" that is found wins even when its value is empty; only a null result moves the loop on
  // to "label".
  for (const char* name : {"id", "label"}) {
    const std::string* value = node != nullptr ? node->FindAttribute(name) : nullptr;
    if (value == nullptr) continue;
    if (!where.empty()) where += ", ";
    where += std::string(name) + " \"" + CutReportText(*value, kReportEchoLimit) + "\"";
    break;
  }
  const std::string tag = CutReportText(ElementTypeName(element), kReportEchoLimit);
  return where.empty() ? tag : tag + " (" + where + ")";
}

bool HasFileLine(IKSOXmlElement* element) {
  const LayoutElement* node = AsLayoutElement(element);
  return node != nullptr && node->Line() > 0;
}
