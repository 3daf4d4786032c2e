/*
 * Enforces the nesting of tables and supplies the percentage that belongs to each child. A
 * tablelayout takes only tablerow elements, and a tablerow takes only tablecell elements and
 * refuses to be configured under another parent. Percentages come from the element a child was
 * configured from: vexpand for the children of a layout, hexpand for those of a row.
 */
#include "core/layouts/TableLayouts.h"

#include <string>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "interfaces/XmlConfigurable.h"

namespace {

// The integer attribute of the element the child was configured from.
unsigned long ChildPercent(IUnknown* child, const char* attribute) {
  auto configurable = FaceOf<IXmlConfigurable>(child);
  InterfacePtr<IKSOXmlElement> element;
  // A child without IXmlConfigurable or without an element counts as 100.
  int value = 100;
  if (configurable.IsSet() && SUCCEEDED(configurable->GetElement(element.Receive())) && element.IsSet()) {
    ReadIntAttribute(element.Get(), attribute, &value);
  }
  // Negative values become 0 before the conversion, since -5 as an unsigned long would be a huge
  // share.
  return value > 0 ? static_cast<unsigned long>(value) : 0;
}

}  // namespace

BOOL TableLayout::AcceptsChildElement(IKSOXmlElement* element) {
  const std::string name = FrameworkLocalName(element);
  if (name == "tablerow") return TRUE;
  ReportError(name.c_str(), " is not allowed to be a child of tablelayout - only tablerow tags can be children of tablelayout");
  return FALSE;
}

unsigned long TableLayout::CurrentPercent(IUnknown* child) { return ChildPercent(child, "vexpand"); }

HRESULT TableRow::Configure(IKSOXmlElement* element) {
  InterfacePtr<IComponentContainer> parent;
  std::string parentName;
  // A parent that is missing or has no element name fails without a report; only a wrongly named
  // parent is reported.
  if (FAILED(GetParent(parent.Receive())) || !ComponentElementName(parent.Get(), &parentName)) return E_FAIL;
  if (parentName != "tablelayout") {
    ReportError("tablerow must be a child of a tablelayout, not a ", parentName.c_str());
    return E_FAIL;
  }
  return LayoutBase::Configure(element);
}

BOOL TableRow::AcceptsChildElement(IKSOXmlElement* element) {
  const std::string name = FrameworkLocalName(element);
  if (name == "tablecell") return TRUE;
  ReportError(name.c_str(), " is not allowed to be a child of tablerow - only tablecell tags can be children of tablerow");
  return FALSE;
}

unsigned long TableRow::CurrentPercent(IUnknown* child) { return ChildPercent(child, "hexpand"); }
