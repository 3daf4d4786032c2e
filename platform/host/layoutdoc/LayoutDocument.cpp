/*
 * Ties a root element to its document and looks up layout definitions by name among the root's
 * children.
 */
#include "LayoutDocument.h"

namespace {

constexpr char kDefinitionTag[] = "layoutdefinition";

}  // namespace

void LayoutDocument::SetRoot(LayoutElement* root) {
  root_ = InterfacePtr<LayoutElement>(root);
  // The document answers ILayoutNode, so the owner link does not hold it and no reference cycle
  // forms.
  if (root != nullptr) root->SetOwner(static_cast<ILayoutNode*>(this));
}

LayoutElement* FindLayoutDefinition(LayoutElement* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  for (LayoutElement* definition : root->ChildElements()) {
    const std::string* definitionName = definition->FindAttribute("name");
    if (LocalName(definition->Tag()) != kDefinitionTag || definitionName == nullptr || *definitionName != name) {
      continue;
    }
    const std::vector<LayoutElement*> content = definition->ChildElements();
    // The first match ends the search: an empty definition gives null even if a later one has the
    // same name.
    return content.empty() ? nullptr : content.front();
  }
  return nullptr;
}
